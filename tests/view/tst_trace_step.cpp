// Shift with an arrow moves the trace to the next multiple of the x step:
// from the x shown, in the column nearest to the multiple, one column at
// least, held at the range's ends, and sane for steps no double or pixel
// can follow.
#include "view/trace_position.h"
#include "view/view_text.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace plotwerk;

namespace {

// [-10, 10] on 2000 device pixels: a pixel is 0.01 wide, column 1207 is at
// x = 2,07.
ViewGeometry View(double minX = -10, double maxX = 10)
{
    return ViewGeometry{minX, maxX, -10, 10, 2000, 1000};
}

QString Shown(const ViewGeometry& view, const TracePosition& position)
{
    return QString::fromStdString(ExactPixelText(position.X, view.PixelWidth(), ','));
}

} // namespace

class TstTraceStep : public QObject {
    Q_OBJECT
private slots:
    void columns_data();
    void columns();
    void steps_data();
    void steps();
    void repeatedStepsStayOnMultiples_data();
    void repeatedStepsStayOnMultiples();
};

void TstTraceStep::columns_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("held");
    QTest::newRow("inside") << 1207 << "2,07" << 1207;
    QTest::newRow("left end") << 0 << "-10" << 0;
    QTest::newRow("before the left end") << -3 << "-10" << 0;
    QTest::newRow("past the right end") << 2000 << "9,99" << 1999;
}

void TstTraceStep::columns()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(int, held);
    const ViewGeometry view = View();
    const TracePosition position = ColumnPosition(view, column);
    QCOMPARE(position.Column, held);
    QCOMPARE(Shown(view, position), text);
    // The x is what its text says.
    QCOMPARE(position.X, text.replace(',', '.').toDouble());
}

void TstTraceStep::steps_data()
{
    QTest::addColumn<double>("maxX"); // of [-maxX, maxX]
    QTest::addColumn<int>("from");    // a column
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("column");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("2,07 right") << 10.0 << 1207 << 1.0 << 1 << "3" << 1300;
    QTest::newRow("2,07 left") << 10.0 << 1207 << 1.0 << -1 << "2" << 1200;
    QTest::newRow("2 right") << 10.0 << 1200 << 1.0 << 1 << "3" << 1300;
    QTest::newRow("2 left") << 10.0 << 1200 << 1.0 << -1 << "1" << 1100;
    QTest::newRow("-2,07 left") << 10.0 << 793 << 1.0 << -1 << "-3" << 700;
    QTest::newRow("-2,07 right") << 10.0 << 793 << 1.0 << 1 << "-2" << 800;
    QTest::newRow("a quarter") << 10.0 << 1207 << 0.25 << 1 << "2,25" << 1225;
    QTest::newRow("0,3 by 0,1 right") << 10.0 << 1030 << 0.1 << 1 << "0,4" << 1040;
    QTest::newRow("0,3 by 0,1 left") << 10.0 << 1030 << 0.1 << -1 << "0,2" << 1020;
    // Multiples with more digits than a pixel shows keep them.
    QTest::newRow("0,012 right") << 10.0 << 1207 << 0.012 << 1 << "2,076" << 1208;
    QTest::newRow("0,012 left") << 10.0 << 1207 << 0.012 << -1 << "2,064" << 1206;
    // Below a pixel: the first multiple in the next column.
    QTest::newRow("tiny right") << 10.0 << 1207 << 1e-6 << 1 << "2,075001" << 1208;
    QTest::newRow("tiny left") << 10.0 << 1207 << 1e-6 << -1 << "2,064999" << 1206;
    QTest::newRow("half a pixel") << 10.0 << 1207 << 0.005 << 1 << "2,08" << 1208;
    // Too fine for any double: a column.
    QTest::newRow("denormal") << 10.0 << 1207 << 1e-310 << 1 << "2,08" << 1208;
    QTest::newRow("no double between")
        << 1e20 << 1000 << 1.0 << 1 << "1e+17" << 1001; // x = 1e17 at column 1001
    // Huge steps: the range's end, or 0, the one multiple inside.
    QTest::newRow("huge right") << 10.0 << 1207 << 1e300 << 1 << "9,99" << 1999;
    QTest::newRow("huge left") << 10.0 << 1207 << 1e300 << -1 << "0" << 1000;
    QTest::newRow("near the largest double") << 10.0 << 1207 << 1e308 << 1 << "9,99" << 1999;
    // The range's ends hold the trace.
    QTest::newRow("right end") << 10.0 << 1999 << 1.0 << 1 << "9,99" << 1999;
    QTest::newRow("to the right end") << 10.0 << 1980 << 1.0 << 1 << "9,99" << 1999;
    QTest::newRow("left end") << 10.0 << 0 << 1.0 << -1 << "-10" << 0;
    QTest::newRow("from the left end") << 10.0 << 0 << 1.0 << 1 << "-9" << 100;
    // No usable step: a column.
    QTest::newRow("zero") << 10.0 << 1207 << 0.0 << 1 << "2,08" << 1208;
    QTest::newRow("not a number") << 10.0 << 1207 << nan << -1 << "2,06" << 1206;
    QTest::newRow("negative as its size") << 10.0 << 1207 << -1.0 << 1 << "3" << 1300;
}

void TstTraceStep::steps()
{
    QFETCH(double, maxX);
    QFETCH(int, from);
    QFETCH(double, step);
    QFETCH(int, direction);
    QFETCH(QString, text);
    QFETCH(int, column);
    const ViewGeometry view = View(-maxX, maxX);
    const TracePosition start = ColumnPosition(view, from);
    const TracePosition to = StepPosition(view, start, step, direction);
    QCOMPARE(Shown(view, to), text);
    QCOMPARE(to.Column, column);
    // The x is what its text says, and the ring is at its column.
    QCOMPARE(to.X, text.replace(',', '.').toDouble());
    QVERIFY(std::fabs(view.PixelAtX(to.X) - to.Column) <= 0.5);
}

void TstTraceStep::repeatedStepsStayOnMultiples_data()
{
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("direction");
    QTest::newRow("0,1 right") << 0.1 << 1;
    QTest::newRow("0,1 left") << 0.1 << -1;
    QTest::newRow("0,3 right") << 0.3 << 1;
    QTest::newRow("0,07 left") << 0.07 << -1;
}

void TstTraceStep::repeatedStepsStayOnMultiples()
{
    QFETCH(double, step);
    QFETCH(int, direction);
    const ViewGeometry view = View();
    TracePosition position = ColumnPosition(view, 1000); // x = 0
    for (int k = 1; k <= 30; ++k) {
        position = StepPosition(view, position, step, direction);
        const QString expected = QString::number(direction * k * step, 'g', 12).replace('.', ',');
        QCOMPARE(Shown(view, position), expected);
    }
}

QTEST_APPLESS_MAIN(TstTraceStep)
#include "tst_trace_step.moc"
