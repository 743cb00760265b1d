// The trace: which curve the pointer snaps to at a column, the values it
// reads there as the curves are drawn, the order the keys switch curves in,
// and the status texts.
#include "view/curve_trace.h"

#include <QtTest>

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
    const CurveTrace none(Settings({"", "x+", ""}), 100, 100);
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

QTEST_APPLESS_MAIN(TstTrace)
#include "tst_trace.moc"
