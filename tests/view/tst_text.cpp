// Value texts: the digits that tell neighbouring pixels apart and no more
// (or as many as write a value exactly), the user's separator, and range
// ends rounded within a tolerance.
#include "view/view_mapping.h"
#include "view/view_text.h"

#include <QtTest>

#include <charconv>
#include <cmath>

using namespace plotwerk;

namespace {

// Takes the text by value because the separator is replaced in place: from_chars accepts only a
// point, whatever the locale. It also reads exponents, as in "2,5e+20".
double Read(std::string text, char separator)
{
    std::replace(text.begin(), text.end(), separator, '.');
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

// Qt Test calls each _data slot first and then runs the slot of the same name once per row. QFETCH
// finds a column by its name and needs the very type given to addColumn.
class TstText : public QObject {
    Q_OBJECT
private slots:
    void pixelTexts_data();
    void pixelTexts();
    void neighboursApartWithNoDigitToSpare_data();
    void neighboursApartWithNoDigitToSpare();
    void exactTexts_data();
    void exactTexts();
    void significantTexts_data();
    void significantTexts();
    void roundedEnds_data();
    void roundedEnds();
};

// The pixel size sets the last digit written. A pixel of 40 leaves tens, so 1234 becomes 1230; one
// of 1e-12 leaves twelve decimals, so 1.2346e-9 becomes 1.235e-9. A negative value that rounds to
// zero must lose its sign.
void TstText::pixelTexts_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("pixel");
    QTest::addColumn<QString>("text");
    QTest::newRow("quarter, hundredth pixels") << 1.25 << 0.0125 << "1,25";
    QTest::newRow("trailing zeros dropped") << 3.5 << 0.01 << "3,5";
    QTest::newRow("pixel of exactly 0.1") << 0.30000000000000004 << 0.1 << "0,3";
    QTest::newRow("whole numbers") << 7.0 << 0.5 << "7";
    QTest::newRow("negative zero") << -0.0001 << 0.05 << "0";
    QTest::newRow("hundreds") << 1234.0 << 40.0 << "1230";
    QTest::newRow("large") << 2.5e20 << 1e18 << "2,5e+20";
    QTest::newRow("small") << 1.2346e-9 << 1e-12 << "1,235e-09";
}

void TstText::pixelTexts()
{
    QFETCH(double, value);
    QFETCH(double, pixel);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(PixelValueText(value, pixel, ',')), text);
}

// The ranges vary the pixel size against the size of the values: "wide" has pixels of about 80,
// while "far out" has pixels of about 0.0016 beside seven whole digits.
void TstText::neighboursApartWithNoDigitToSpare_data()
{
    QTest::addColumn<double>("minX");
    QTest::addColumn<double>("maxX");
    QTest::addColumn<int>("width");
    QTest::newRow("default") << -10.0 << 10.0 << 854;
    QTest::newRow("close up") << 1.7 << 1.75 << 853;
    QTest::newRow("wide") << -12345.0 << 67890.0 << 1000;
    QTest::newRow("odd") << -2.718281828 << 3.14159 << 777;
    QTest::newRow("far out") << 1e6 << 1e6 + 1 << 640;
}

// Walks all neighbouring columns of a view and checks both directions: the digits used are enough
// for every pair, and one fewer would not be.
void TstText::neighboursApartWithNoDigitToSpare()
{
    QFETCH(double, minX);
    QFETCH(double, maxX);
    QFETCH(int, width);
    const ViewGeometry view{minX, maxX, -1, 1, width, 10};
    const int decimals = DecimalsFor(view.PixelWidth());
    bool fewerCollide = false;
    for (int c = 1; c < width; ++c) {
        const std::string a = PixelValueText(view.ColumnX(c - 1), view.PixelWidth(), '.');
        const std::string b = PixelValueText(view.ColumnX(c), view.PixelWidth(), '.');
        // Starting at column 1 gives every column a left neighbour to differ from.
        QVERIFY2(a != b, qPrintable(QString::fromStdString(a)));
        // Each text is within half a unit of its last place of the value.
        QVERIFY(std::fabs(Read(b, '.') - view.ColumnX(c)) <=
                std::pow(10.0, -decimals) / 2 * (1 + 1e-9));
        // One colliding pair is enough, since with one digit fewer many neighbours still differ.
        // In the default view pixels are about 0.0234 wide, and one decimal writes the first two
        // columns, -10 and about -9.977, alike.
        fewerCollide = fewerCollide || DecimalText(view.ColumnX(c - 1), decimals - 1, '.') ==
                                           DecimalText(view.ColumnX(c), decimals - 1, '.');
    }
    QVERIFY(fewerCollide);
}

// Here the pixel gives no upper limit to the digits: 2.076 keeps its third decimal at a pixel of
// 0.01, and 0.1 + 0.2 shows all 17 digits where pixelTexts expects "0,3" for the same value and
// pixel.
void TstText::exactTexts_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("pixel");
    QTest::addColumn<QString>("text");
    QTest::newRow("a pixel's digits") << 2.07 << 0.01 << "2,07";
    QTest::newRow("no more") << 2.0 << 0.01 << "2";
    QTest::newRow("more than a pixel's") << 2.076 << 0.01 << "2,076";
    QTest::newRow("a step far below") << 2.075001 << 0.01 << "2,075001";
    QTest::newRow("tens") << 1200.0 << 40.0 << "1200";
    QTest::newRow("large") << 1.26e19 << 1.25e17 << "1,26e+19";
    QTest::newRow("every digit") << 0.1 + 0.2 << 0.1 << "0,30000000000000004";
    QTest::newRow("negative") << -0.064999 << 0.01 << "-0,064999";
}

void TstText::exactTexts()
{
    QFETCH(double, value);
    QFETCH(double, pixel);
    QFETCH(QString, text);
    const std::string shown = ExactPixelText(value, pixel, ',');
    QCOMPARE(QString::fromStdString(shown), text);
    // QCOMPARE accepts doubles that differ by about one part in 10^12, so the text comparison
    // above is what settles the last digits.
    QCOMPARE(Read(shown, ','), value);
    // Rounding to the reported number of decimals must leave the value unchanged; 2.075001, for
    // instance, needs six.
    QCOMPARE(RoundedTo(value, ExactDecimals(value)), value);
}

// Ten is the most digits written, not a fixed count: 10 / 3 fills them with nine decimals, while
// 1.5625 gets no zeros added.
void TstText::significantTexts_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("exact") << 1.5625 << "1,5625";
    QTest::newRow("ten digits") << 10.0 / 3 << "3,333333333";
    QTest::newRow("whole") << 42.0 << "42";
    QTest::newRow("negative") << -0.125 << "-0,125";
    QTest::newRow("large") << 1.5e20 << "1,5e+20";
    QTest::newRow("small") << 2.0e-7 << "2e-07";
    QTest::newRow("zero") << 0.0 << "0";
}

void TstText::significantTexts()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(SignificantText(value, 10, ',')), text);
}

// The expected text is the shortest within the tolerance. For -3.2718 and 0.005, -3.3 would be
// 0.028 off, so -3.27 is needed. For 1523.7 and 30, 1500 is only 23.7 off and will do.
void TstText::roundedEnds_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<QString>("text");
    QTest::newRow("hundredths") << -3.2718281828459045 << 0.005 << "-3,27";
    QTest::newRow("to zero") << 0.0004 << 0.01 << "0";
    QTest::newRow("to a larger unit") << 9.6 << 0.5 << "10";
    QTest::newRow("hundreds") << 1523.7 << 30.0 << "1500";
    QTest::newRow("fine") << 1.731234567 << 0.00001 << "1,73123";
    QTest::newRow("exact already") << 2.5 << 1e-12 << "2,5";
    QTest::newRow("zero") << 0.0 << 1.0 << "0";
}

void TstText::roundedEnds()
{
    QFETCH(double, value);
    QFETCH(double, tolerance);
    QFETCH(QString, text);
    const RoundedValue rounded = RoundWithin(value, tolerance, ',');
    QCOMPARE(QString::fromStdString(rounded.Text), text);
    // Value has to be the number its text reads as, not the unrounded input, so that whoever reads
    // the text gets the same end.
    QCOMPARE(Read(rounded.Text, ','), rounded.Value);
    QVERIFY(std::fabs(rounded.Value - value) <= tolerance);
}

// No application object is created; these tests only compute and compare texts. The moc output is
// included below because the Q_OBJECT class is declared in this source file.
QTEST_APPLESS_MAIN(TstText)
#include "tst_text.moc"
