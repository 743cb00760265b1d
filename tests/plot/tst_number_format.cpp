// The value-text number format: 15 significant digits, the process's
// decimal separator, fixed or "E" notation by the exponent.
#include "formula/decimal_separator.h"
#include "plot/number_format.h"
#include "plot_test_support.h"

#include <QtTest>

#include <limits>

using plotwerk::Extended;

// Each row formats one value and compares the whole text. format_data() builds the table and
// format() runs once for each row. The separator is process-wide state, so cleanup() puts the
// point back after each row and a comma cannot leak into the next.
class TstNumberFormat : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { plotwerk::SetDecimalSeparator('.'); }
    void format_data();
    void format();
};

void TstNumberFormat::format_data()
{
    QTest::addColumn<char>("separator");
    QTest::addColumn<Extended>("value");
    QTest::addColumn<QString>("expected");

    const auto row = [](const char* name, char sep, Extended v, const char* text) {
        QTest::newRow(name) << sep << v << QString::fromLatin1(text);
    };
    row("zero", '.', 0, "0");
    // Negative zero compares equal to zero but carries a sign bit; the text must not show it.
    row("negative zero", '.', -0.0L, "0");
    row("integer", '.', 10, "10");
    row("negative integer", '.', -7, "-7");
    row("fraction", '.', -12.25L, "-12.25");
    // Ten and eleven steps of 0.1 summed in double precision.
    row("sum just below 1", ',', RunningSum(0.1, 10), "1");
    row("sum just above 1.1", ',', RunningSum(0.1, 11), "1,1");
    row("smallest fixed", ',', 0.0001L, "0,0001");
    row("small fixed digits", '.', 0.000123L, "0.000123");
    row("below fixed", ',', 0.00001L, "1E-5");
    row("negative tiny", '.', -1.5e-10L, "-1.5E-10");
    row("largest fixed", '.', 999999999999999.0L, "999999999999999");
    row("1e15 scientific", ',', 1e15L, "1E15");
    // The notation follows the rounded value: at 15 digits 999999999999999.6 becomes
    // 1000000000000000, one digit too long for fixed notation.
    row("rounds up into scientific", '.', 999999999999999.6L, "1E15");
    row("2.5e20", ',', 2.5e20L, "2,5E20");
    row("15 digits rounded", '.', 123456789012345678.0L, "1.23456789012346E17");
    row("fixed rounded to 15 digits", '.', 2.0L / 3, "0.666666666666667");
    // Trimming zeros may only touch the fraction; cut from the integer part, 120000 would read 12.
    row("trailing zeros in integer part", '.', 120000, "120000");
    row("huge exponent", '.', 1e300L, "1E300");
    row("infinity", '.', std::numeric_limits<Extended>::infinity(), "INF");
    row("minus infinity", '.', -std::numeric_limits<Extended>::infinity(), "-INF");
    row("nan", '.', std::numeric_limits<Extended>::quiet_NaN(), "NAN");
}

void TstNumberFormat::format()
{
    QFETCH(char, separator);
    QFETCH(Extended, value);
    QFETCH(QString, expected);
    // Must come before the formatting call, which takes no separator argument and uses the
    // process's current one.
    plotwerk::SetDecimalSeparator(separator);
    QCOMPARE(QString::fromStdString(plotwerk::FormatFloatGeneral(value)), expected);
}

QTEST_APPLESS_MAIN(TstNumberFormat)
#include "tst_number_format.moc"
