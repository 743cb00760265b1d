// The value table: how many rows a range has, x computed from the row
// number, values as the engine computes them and empty cells where a
// formula is undefined or malformed.
#include "analysis/value_table.h"

#include "formula/extended_text.h"
#include "formula/formula_engine.h"
#include "formula/text_to_extended.h"

#include <QtTest>
#include <array>

using namespace plotwerk;
using namespace plotwerk::analysis;

// Lets the test table store Extended columns in rows_data and QFETCH read them back. It has to
// stand at global scope, ahead of that use.
Q_DECLARE_METATYPE(plotwerk::Extended)

namespace {

// Whole numbers beyond 64 bits, for the exact decimal rows.
__extension__ typedef __int128 Whole;

// Digits are gathered from left to right and the sign is applied at the end; characters that are
// not digits are skipped. Overflow is not checked: the type reaches about 1.7e38, and the largest
// numbers of the table below come to about 1e31.
Whole WholeOf(const QString& text)
{
    Whole w = 0;
    for (const QChar c : text)
        if (c.isDigit())
            w = w * 10 + (c.unicode() - '0');
    return text.startsWith('-') ? -w : w;
}

// std::to_string takes no 128-bit integer, so the digits are split off from the right and put in
// front one at a time. For 0 the loop would not run and would leave an empty text, hence the early
// return.
std::string Text(Whole w)
{
    if (w == 0)
        return "0";
    std::string digits;
    for (Whole m = w < 0 ? -w : w; m > 0; m /= 10)
        digits.insert(digits.begin(), char('0' + int(m % 10)));
    return (w < 0 ? "-" : "") + digits;
}

// Reads with a point as separator, whatever is set for formulas. Text that cannot be read is a
// mistake in the test table itself, so it ends the whole program instead of failing one row.
Extended Number(const QString& text)
{
    Extended v = 0;
    if (TextToExtended(text.toStdString(), v, '.') != TextConversion::Ok)
        qFatal("not a number: %s", qPrintable(text));
    return v;
}

} // namespace

class TstValueTable : public QObject {
    Q_OBJECT

private slots:
    // The rows run from a to the last multiple of the step that does not pass b. A refusal is
    // written as -1 and stands for an empty result.
    void rows_data()
    {
        QTest::addColumn<Extended>("a");
        QTest::addColumn<Extended>("b");
        QTest::addColumn<Extended>("s");
        QTest::addColumn<int>("rows"); // -1: refused
        QTest::newRow("tenths") << Extended(0) << Extended(1) << Extended(1) / 10 << 11;
        // x takes the values 0, 0.3, 0.6 and 0.9; the next, 1.2, lies past the end, so the end
        // itself gets no row.
        QTest::newRow("step past the end") << Extended(0) << Extended(1) << Extended(3) / 10 << 4;
        QTest::newRow("one row") << Extended(2) << Extended(2) << Extended(1) << 1;
        // The last decimal x equals B, though -1 + 3*0.2 in Extended
        // arithmetic passes -0.4 (the number "-0.4" reads as).
        QTest::newRow("ends on B") << Number("-1") << Number("-0.4") << Number("0.2") << 4;
        QTest::newRow("tenths to 0.3") << Number("0") << Number("0.3") << Number("0.1") << 4;
        QTest::newRow("default range") << Extended(-10) << Extended(10) << Extended(1) << 21;
        // This range has exactly a million rows, which is still accepted. The next one starts at
        // 0, would have 1000001 and is refused.
        QTest::newRow("most rows") << Extended(1) << Extended(1000000) << Extended(1) << 1000000;
        QTest::newRow("too many rows") << Extended(0) << Extended(1000000) << Extended(1) << -1;
        QTest::newRow("backwards") << Extended(1) << Extended(0) << Extended(1) << -1;
        QTest::newRow("zero step") << Extended(0) << Extended(1) << Extended(0) << -1;
        QTest::newRow("negative step") << Extended(0) << Extended(1) << Extended(-1) << -1;
    }

    void rows()
    {
        QFETCH(Extended, a);
        QFETCH(Extended, b);
        QFETCH(Extended, s);
        QFETCH(int, rows);
        const auto count = ValueTableRows(a, b, s);
        // Presence is checked on its own, so the refused rows are tested too; the count is read
        // only if there is one.
        QCOMPARE(count.has_value(), rows >= 0);
        if (count)
            QCOMPARE(*count, static_cast<std::size_t>(rows));
    }

    // x_i is the Extended nearest to the decimal A + i*S: A and S as typed,
    // each row's x what its decimal text reads as (-0.4, not
    // -0.39999999999999999998 as -1 + 6*0.1 in Extended arithmetic gives),
    // and no drift as a running sum would have.
    void decimalXs_data()
    {
        // The inputs are kept as text so that each row states the decimals as typed. The whole
        // numbers beside them say the same exactly: -3 with step 0.3 is -30 with step 3, both
        // times 10^-1.
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("s");
        // x_i = (first + i*step) * 10^exponent, in whole numbers.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("exponent");
        QTest::newRow("tenths from -1") << "-1"
                                        << "1"
                                        << "0.1"
                                        << "-10"
                                        << "1" << -1;
        // From -500 to 499.999 by 0.001 there are a million rows, the most a table may have, so an
        // error that grew from row to row would have the longest way to build up.
        QTest::newRow("most rows, wide") << "-500"
                                         << "499.999"
                                         << "0.001"
                                         << "-500000"
                                         << "1" << -3;
        QTest::newRow("exponent form") << "0"
                                       << "1"
                                       << "1e-3"
                                       << "0"
                                       << "1" << -3;
        QTest::newRow("negative range") << "-3"
                                        << "-0.1"
                                        << "0.3"
                                        << "-30"
                                        << "3" << -1;
        // The start needs 18 decimals and the step only 7. On the common scale of 10^-18 the step
        // 1e-7 becomes 100000000000.
        QTest::newRow("eighteen digits") << "0.123456789012345678"
                                         << "0.2"
                                         << "1e-7"
                                         << "123456789012345678"
                                         << "100000000000" << -18;
        // A step of 20 digits: every sum leaves the 64-bit integers.
        QTest::newRow("twenty digits") << "0"
                                       << "300"
                                       << "0.33333333333333333334"
                                       << "0"
                                       << "33333333333333333334" << -20;
        QTest::newRow("large") << "1e20"
                               << "100000000000100000000"
                               << "12345.678"
                               << "1" + QString(23, '0') << "12345678" << -3;
        QTest::newRow("huge") << "-1e300"
                              << "1e300"
                              << "1e299"
                              << "-10"
                              << "1" << 299;
        QTest::newRow("tiny start") << "1e-30"
                                    << "10"
                                    << "1"
                                    << "1"
                                    << "1" + QString(30, '0') << -30;
        // The rows go through -1000 to 1000 times 10^-3003. A double would turn all of them into
        // 0, so no step of the calculation may pass through one.
        QTest::newRow("tiny step") << "-1e-3000"
                                   << "1e-3000"
                                   << "1e-3003"
                                   << "-1000"
                                   << "1" << -3003;
    }

    void decimalXs()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, s);
        QFETCH(QString, first);
        QFETCH(QString, step);
        QFETCH(int, exponent);
        const Extended A = Number(a), B = Number(b), S = Number(s);
        const auto rows = ValueTableRows(A, B, S);
        QVERIFY(rows);
        // The formula x makes the first column repeat the x of each row, which lets the loop check
        // that formulas get the very same number as the table shows.
        const ValueTable table = MakeValueTable({"x", "", ""}, A, B, S);
        // The rows are as many as before.
        QCOMPARE(table.Xs.size(), *rows);
        const Whole start = WholeOf(first), by = WholeOf(step);
        for (std::size_t i = 0; i < table.Xs.size(); ++i) {
            // The expected x is built without floating-point arithmetic: the sum is made in whole
            // numbers, written out with its exponent and read once. Row 2 of the negative range is
            // -30+2*3 = -24, the text "-24e-1", read as -2.4.
            const Extended expected = Number(QString::fromStdString(
                Text(start + by * Whole(i)) + "e" + std::to_string(exponent)));
            // The message is put together only for a row that differs, not for each of up to a
            // million rows.
            if (table.Xs[i] != expected)
                QFAIL(qPrintable(QString("row %1: %2, not %3")
                                     .arg(i)
                                     .arg(QString::fromStdString(ShortestText(table.Xs[i])))
                                     .arg(QString::fromStdString(ShortestText(expected)))));
            QCOMPARE(*table.Values[i][0], table.Xs[i]);
        }
    }

    // The case that asked for it, against the text conversion itself.
    void minusFourTenths()
    {
        // Row 6 is -1+0.6, row 10 is 0 and row 20 is the end, 1.
        const ValueTable table = MakeValueTable({"x", "", ""}, -1, 1, Number("0.1"));
        QCOMPARE(table.Xs.size(), std::size_t(21));
        QCOMPARE(table.Xs[6], Number("-0.4"));
        QCOMPARE(QString::fromStdString(ShortestText(table.Xs[6])), QString("-0.4"));
        QCOMPARE(table.Xs[10], Extended(0));
        // -0 would compare equal to 0 in the line above, so the sign is checked separately.
        QVERIFY(!signbit(table.Xs[10]));
        QCOMPARE(table.Xs[20], Extended(1));
    }

    // A start far below the step is kept where it matters (the first row)
    // and rounds away where it does not.
    void farBelowTheStep()
    {
        // Near 1 an Extended holds about 19 digits, so adding 1e-4000 changes nothing and rows 1
        // to 5 are whole. The last x, 5 + 1e-4000, rounds to the end 5 and still counts as a row.
        const Extended a = Number("1e-4000");
        const ValueTable table = MakeValueTable({"x", "", ""}, a, 5, 1);
        QCOMPARE(table.Xs.size(), std::size_t(6));
        QCOMPARE(table.Xs[0], a);
        for (std::size_t i = 1; i < 6; ++i)
            QCOMPARE(table.Xs[i], Extended(i));
    }

    // A value no farther from 0 than rounding may have moved it is 0 as far
    // as the table can tell; a small value beyond its bound is not.
    void withinRoundingOfZero_data()
    {
        // Size alone does not decide. The sine near pi comes out at about 5e-20 and counts as 0,
        // because x itself is rounded; the sine of 1e-25 is far smaller but does not count. x is
        // given as text so that it is read straight to the nearest Extended.
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("x");
        QTest::addColumn<bool>("within");
        QTest::newRow("sin at pi") << "sin(x)"
                                   << "3.1415926535897932385" << true;
        QTest::newRow("sin at 2 pi") << "sin(x)"
                                     << "6.283185307179586477" << true;
        QTest::newRow("x^2-2 at its root") << "x^2-2"
                                           << "1.4142135623730950488" << true;
        QTest::newRow("three tenths") << "x*3-0.9"
                                      << "0.3" << true;
        QTest::newRow("small but true") << "x-1e-30"
                                        << "0" << false;
        QTest::newRow("sin of a small x") << "sin(x)"
                                          << "1e-25" << false;
        // The square of this x is 3, so the value is 1, far beyond any rounding.
        QTest::newRow("one") << "x^2-2"
                             << "1.7320508075688772935" << false;
    }

    void withinRoundingOfZero()
    {
        QFETCH(QString, formula);
        QFETCH(QString, x);
        QFETCH(bool, within);
        const Extended at = Number(x);
        // Equal ends give a table of one row. The formula sits in the second field, yet its values
        // are in column 0, since empty fields take no column.
        const ValueTable table = MakeValueTable({"", formula.toStdString(), ""}, at, at, 1);
        QCOMPARE(table.Xs.size(), std::size_t(1));
        QVERIFY(table.Values[0][0]);
        // Not 0 as computed: only the bound tells.
        QVERIFY(*table.Values[0][0] != 0);
        QCOMPARE(WithinRoundingOfZero(table, 0, 0), within);
    }

    void formulasOfTheColumns()
    {
        // Formulas and Trees run in step: the empty field is dropped from both, the leading space
        // is kept, and the malformed formula keeps its place with a null tree. Whoever uses a tree
        // has to test it first.
        const ValueTable table = MakeValueTable({" x^2-4", "", "sin("}, 0, 1, 1);
        QCOMPARE(table.Formulas, (std::vector<std::string>{" x^2-4", "sin("}));
        QCOMPARE(table.Trees.size(), std::size_t(2));
        QVERIFY(table.Trees[0]);
        QVERIFY(!table.Trees[1]);
        QVERIFY(!WithinRoundingOfZero(table, 0, 1));
    }

    void cells()
    {
        // The x values are -1, -0.5, 0, 0.5 and 1, all exact in binary, so they can be compared
        // with 0 directly. Columns holds the field numbers, 1 and 3.
        const ValueTable table = MakeValueTable({"sqrt(x)", "", "1/x"}, -1, 1, Extended(1) / 2);
        QCOMPARE(table.Columns, (std::vector<int>{1, 3}));
        QCOMPARE(table.Xs.size(), std::size_t(5));
        QCOMPARE(table.Values.size(), std::size_t(5));
        // A separate engine gives the reference for 1/x. The formula does not use pi, so a 0 is
        // passed in its place.
        TFormulaEngine engine;
        engine.Variables() = {"x", "pi"};
        engine.SetFormula("1/x");
        for (std::size_t r = 0; r < 5; ++r) {
            const Extended x = table.Xs[r];
            QCOMPARE(table.Values[r].size(), std::size_t(2));
            // At x = 0 the row is half filled: sqrt(0) is 0 and has a cell, while 1/x has none. An
            // empty cell must not be dereferenced.
            QCOMPARE(table.Values[r][0].has_value(), x >= 0);
            if (x >= 0)
                QCOMPARE(*table.Values[r][0], sqrt(x));
            QCOMPARE(table.Values[r][1].has_value(), x != 0);
            if (x != 0)
                QCOMPARE(*table.Values[r][1], engine.Calc(std::array<Extended, 2>{x, 0}));
        }
    }

    void malformedTermHasEmptyCells()
    {
        // A malformed term keeps its column, with every cell empty, whereas FindSpecialPoints
        // leaves such a term out of its list. In the last column the table itself supplies the
        // value of pi, which must match to the last bit.
        const ValueTable table = MakeValueTable({"", "sin(", "pi"}, 0, 1, 1);
        QCOMPARE(table.Columns, (std::vector<int>{2, 3}));
        for (const auto& row : table.Values) {
            QVERIFY(!row[0]);
            QCOMPARE(*row[1], Extended(0xC90FDAA22168C235p-62L));
        }
    }
};

QTEST_APPLESS_MAIN(TstValueTable)
#include "tst_value_table.moc"
