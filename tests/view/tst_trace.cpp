// The trace: which curve the pointer snaps to at a column, the values it
// reads there as the curves are drawn, the order the keys switch curves in,
// and the status texts, whose value is the term's at the very x they show.
#include "view/curve_trace.h"

#include "plot/curves.h"

#include <QtTest>

#include <charconv>
#include <cmath>

using namespace plotwerk;

namespace {

// A 1600 x 800 view of [-10, 10] x [-10, 10]: a pixel is 0.0125 wide and
// 0.025 high, column 900 is x = 1.25.
PlotSettings Settings(std::array<std::string, 3> terms)
{
    PlotSettings s;
    s.Terms = std::move(terms);
    return s;
}

double Read(QString text)
{
    const std::string chars = text.replace(',', '.').toStdString();
    double value = 0;
    const auto result = std::from_chars(chars.data(), chars.data() + chars.size(), value);
    if (result.ec != std::errc() || result.ptr != chars.data() + chars.size())
        qFatal("not a number: %s", chars.c_str());
    return value;
}

// The term at x, worked out apart from the trace: nothing where undefined.
std::optional<double> Evaluate(const std::string& term, double x)
{
    TFormulaEngine engine;
    PrepareVariables(engine);
    engine.SetFormula(term);
    std::array<Extended, 101> args{};
    args[0] = x;
    args[1] = Extended(0xC90FDAA22168C235p-62L);
    Extended value = 0;
    if (!engine.TryCalc(args, value) || !std::isfinite(static_cast<double>(value)))
        return std::nullopt;
    return static_cast<double>(value);
}

} // namespace

class TstTrace : public QObject {
    Q_OBJECT
private slots:
    void nearestCurve_data();
    void nearestCurve();
    void valuesAsDrawn();
    void nextDrawnCurve();
    void texts_data();
    void texts();
    void valueAtTheShownX_data();
    void valueAtTheShownX();
};

void TstTrace::nearestCurve_data()
{
    QTest::addColumn<QStringList>("terms");
    QTest::addColumn<int>("rowOffset"); // from the row of term 1 at x = 1.25
    QTest::addColumn<int>("term");      // -1: none
    QTest::newRow("on the curve") << QStringList{"x^2", "", ""} << 0 << 0;
    QTest::newRow("five above") << QStringList{"x^2", "", ""} << -5 << 0;
    QTest::newRow("five below") << QStringList{"x^2", "", ""} << 5 << 0;
    QTest::newRow("six away") << QStringList{"x^2", "", ""} << 6 << -1;
    // x^2 + 0.1 lies four rows above x^2 at 0.025 a row.
    QTest::newRow("the nearer of two") << QStringList{"x^2", "x^2+0.1", ""} << -3 << 1;
    QTest::newRow("tie: lower field") << QStringList{"x^2", "x^2+0.1", ""} << -2 << 0;
    QTest::newRow("malformed not traced") << QStringList{"x^2+", "x^2", ""} << 0 << 1;
    QTest::newRow("undefined not snapped") << QStringList{"x^2", "ln(-x)", ""} << 0 << 0;
}

void TstTrace::nearestCurve()
{
    QFETCH(QStringList, terms);
    QFETCH(int, rowOffset);
    QFETCH(int, term);
    const CurveTrace trace(
        Settings({terms[0].toStdString(), terms[1].toStdString(), terms[2].toStdString()}), 1600,
        800);
    const int row = trace.Geometry().RowOf(1.5625) + rowOffset;
    const auto point = trace.Nearest(900, row);
    if (term < 0) {
        QVERIFY(!point);
        return;
    }
    QVERIFY(point);
    QCOMPARE(point->Term, term);
    QCOMPARE(point->Column, 900);
    QCOMPARE(point->X, 1.25);
}

void TstTrace::valuesAsDrawn()
{
    const CurveTrace trace(Settings({"x^2", "sqrt(x)", "1/x"}), 1600, 800);
    const TracePoint square = trace.At(0, 900);
    QVERIFY(square.Defined);
    QCOMPARE(square.Value, 1.5625);
    QCOMPARE(square.Row, trace.Geometry().RowOf(1.5625));
    QVERIFY(!trace.At(1, 100).Defined); // sqrt of a negative x
    QVERIFY(!trace.At(2, 800).Defined); // 1/0
    // Beyond 1e308 is no drawn value either.
    const CurveTrace huge(Settings({"exp(x*100)", "", ""}), 1600, 800);
    QVERIFY(!huge.At(0, 1599).Defined);
}

void TstTrace::nextDrawnCurve()
{
    const CurveTrace trace(Settings({"x", "", "x^2"}), 100, 100);
    QCOMPARE(trace.NextDrawn(0, 1), std::optional<int>(2));
    QCOMPARE(trace.NextDrawn(2, 1), std::optional<int>(0));
    QCOMPARE(trace.NextDrawn(0, -1), std::optional<int>(2));
    // An unclosed parenthesis or an unknown name is a fault of the formula:
    // drawn as nothing, so not traced either (its value would read 0).
    const CurveTrace none(Settings({"", "x+", "sin(x"}), 100, 100);
    QVERIFY(!none.Drawn(2));
    QVERIFY(!CurveTrace(Settings({"a*x", "", ""}), 100, 100).Drawn(0));
    QCOMPARE(none.NextDrawn(0, 1), std::nullopt);
    // Equal range ends draw no curve.
    PlotSettings flat = Settings({"x", "", ""});
    flat.MaxY = flat.MinY;
    QVERIFY(!CurveTrace(flat, 100, 100).Drawn(0));
}

void TstTrace::texts_data()
{
    QTest::addColumn<QString>("term");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::newRow("square") << "x^2" << 900 << "f2(1,25) = 1,5625";
    QTest::newRow("ten digits") << "1/3+x-x" << 900 << "f2(1,25) = 0,3333333333";
    QTest::newRow("undefined") << "1/x" << 800 << "f2(0) nicht definiert";
    QTest::newRow("negative x") << "x" << 4 << "f2(-9,95) = -9,95";
}

void TstTrace::texts()
{
    QFETCH(QString, term);
    QFETCH(int, column);
    QFETCH(QString, text);
    const CurveTrace trace(Settings({"", term.toStdString(), ""}), 1600, 800);
    QCOMPARE(QString::fromStdString(TraceText(trace.Geometry(), trace.At(1, column), ',')), text);
    QCOMPARE(QString::fromStdString(PointerText(trace.Geometry(), 900, 0, ',')),
             QString("x = 1,25   y = 9,99"));
}

void TstTrace::valueAtTheShownX_data()
{
    QTest::addColumn<QString>("term");
    QTest::addColumn<double>("minX");
    QTest::addColumn<double>("maxX");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::newRow("column on a round x")
        << "x^2" << -10.0 << 10.0 << 1600 << 900 << "f2(1,25) = 1,5625";
    // Column 677 of 1234 lies at x = 0,97244...: the value is the one at 0,97.
    QTest::newRow("column between round values")
        << "x^3-3*x" << -10.0 << 10.0 << 1234 << 677 << "f2(0,97) = -1,997327";
    QTest::newRow("large x") << "x^2" << -1e20 << 1e20 << 1600 << 901
                             << "f2(1,26e+19) = 1,5876e+38";
    // x = 1,000000001875 at a pixel of 6,25e-10.
    QTest::newRow("fine pixels") << "ln(x)" << 1.0 << 1.000001 << 1600 << 3
                                 << "f2(1,0000000019) = 1,899999933e-09";
    // Column 500 lies at x = 0,00035, shown as 0.
    QTest::newRow("shown as 0") << "sqrt(x)" << -0.9993 << 1.0 << 1000 << 500 << "f2(0) = 0";
    QTest::newRow("undefined at the shown x")
        << "ln(x)" << -0.9993 << 1.0 << 1000 << 500 << "f2(0) nicht definiert";
}

void TstTrace::valueAtTheShownX()
{
    QFETCH(QString, term);
    QFETCH(double, minX);
    QFETCH(double, maxX);
    QFETCH(int, width);
    QFETCH(int, column);
    QFETCH(QString, text);
    PlotSettings settings = Settings({"", term.toStdString(), ""});
    settings.MinX = minX;
    settings.MaxX = maxX;
    const CurveTrace trace(settings, width, 800);
    const QString shown =
        QString::fromStdString(TraceText(trace.Geometry(), trace.At(1, column), ','));
    QCOMPARE(shown, text);

    // The text read back: its x is the column's within half a pixel, and
    // its value the term's at that x to the ten digits shown.
    const QRegularExpressionMatch parts =
        QRegularExpression("^f2\\((.*)\\)(?: = (.*)| nicht definiert)$").match(shown);
    QVERIFY(parts.hasMatch());
    const double x = Read(parts.captured(1));
    const ViewGeometry& view = trace.Geometry();
    QVERIFY(std::fabs(x - view.ColumnX(column)) <= view.PixelWidth() / 2);
    const std::optional<double> expected = Evaluate(term.toStdString(), x);
    QCOMPARE(parts.captured(2).isEmpty(), !expected);
    if (expected)
        QVERIFY2(std::fabs(Read(parts.captured(2)) - *expected) <= 5e-10 * std::fabs(*expected),
                 qPrintable(QString::number(*expected, 'g', 17)));
}

QTEST_APPLESS_MAIN(TstTrace)
#include "tst_trace.moc"
