// Zoom and pan: the value at the zoom's point stays there, a pan moves the
// ends by the dragged distance, the fields get short texts within half a
// pixel, steps follow the mark count rule, and no invalid view comes out.
#include "view/view_change.h"

#include <QtTest>

#include <cmath>

using namespace plotwerk;

namespace {

ViewGeometry Apply(const ViewFields& f, int width, int height)
{
    return ViewGeometry{f.MinX.Value, f.MaxX.Value, f.MinY.Value, f.MaxY.Value, width, height};
}

} // namespace

class TstChange : public QObject {
    Q_OBJECT
private slots:
    void zoomKeepsPointValue_data();
    void zoomKeepsPointValue();
    void stepsFollowMarkCount_data();
    void stepsFollowMarkCount();
    void roundSteps_data();
    void roundSteps();
    void panMovesByDistance();
    void refusedViews();
    void wheelFactor();
};

void TstChange::zoomKeepsPointValue_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("px");
    QTest::addColumn<double>("py");
    QTest::newRow("one notch in at the centre") << 1.25 << 427.0 << 214.0;
    QTest::newRow("one notch out at a corner") << 0.8 << 0.0 << 0.0;
    QTest::newRow("far in near the cubic's zero") << 200.0 << 621.5 << 213.0;
    QTest::newRow("fine wheel step") << std::pow(1.25, 15 / 120.0) << 100.25 << 300.75;
    QTest::newRow("far out") << 1e-4 << 853.0 << 427.0;
}

void TstChange::zoomKeepsPointValue()
{
    QFETCH(double, factor);
    QFETCH(double, px);
    QFETCH(double, py);
    const ViewGeometry view{-10, 10, -10, 10, 854, 428};
    const auto fields = ZoomedView(view, 1, 1, px, py, factor, {}, ',');
    QVERIFY(fields);
    const ViewGeometry zoomed = Apply(*fields, 854, 428);
    // Within half a pixel of the new view, and the range scaled as asked.
    QVERIFY(std::fabs(zoomed.XAt(px) - view.XAt(px)) <= zoomed.PixelWidth() * 0.5 * (1 + 1e-9));
    QVERIFY(std::fabs(zoomed.YAt(py) - view.YAt(py)) <= zoomed.PixelHeight() * 0.5 * (1 + 1e-9));
    QVERIFY(std::fabs(double(zoomed.MaxX - zoomed.MinX) * factor / 20 - 1) < 2.0 / 854);
    // No digit to spare: one fewer would leave the view by more than the
    // tolerance (checked on the minimum, whose text is shortest first).
    const double exactMin = view.XAt(px) - px * 20 / factor / 854;
    const RoundedValue coarser = RoundWithin(exactMin, zoomed.PixelWidth() * 5, ',');
    QVERIFY(coarser.Text.size() <= fields->MinX.Text.size());
}

void TstChange::stepsFollowMarkCount_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("step");
    QTest::addColumn<QString>("newStep"); // empty: unchanged
    QTest::newRow("20 marks stay") << 1.25 << 1.0 << "";
    QTest::newRow("too few marks") << 16.0 << 1.0 << "0,1";
    QTest::newRow("too many marks") << 0.1 << 1.0 << "20";
    QTest::newRow("close up") << 400.0 << 1.0 << "0,005";
    QTest::newRow("exactly 50 stay") << 0.4 << 1.0 << "";
    QTest::newRow("exactly 2 stay") << 1.0 << 10.0 << "";
}

void TstChange::stepsFollowMarkCount()
{
    QFETCH(double, factor);
    QFETCH(double, step);
    QFETCH(QString, newStep);
    const ViewGeometry view{-10, 10, -10, 10, 800, 800};
    const auto fields = ZoomedView(view, step, step, 400, 400, factor, {}, ',');
    QVERIFY(fields);
    QCOMPARE(fields->StepX.has_value(), !newStep.isEmpty());
    QCOMPARE(fields->StepY.has_value(), !newStep.isEmpty());
    if (fields->StepX)
        QCOMPARE(QString::fromStdString(fields->StepX->Text), newStep);
}

void TstChange::roundSteps_data()
{
    QTest::addColumn<double>("range");
    QTest::addColumn<double>("step");
    QTest::newRow("10") << 10.0 << 1.0;
    QTest::newRow("14") << 14.0 << 1.0;
    QTest::newRow("15") << 15.0 << 2.0;
    QTest::newRow("32") << 32.0 << 5.0;
    QTest::newRow("80") << 80.0 << 10.0;
    QTest::newRow("0.0025") << 0.0025 << 0.0002;
}

void TstChange::roundSteps()
{
    QFETCH(double, range);
    QFETCH(double, step);
    QVERIFY(std::fabs(RoundStep(range) / step - 1) < 1e-12);
    QVERIFY(MarkCountFits(range, RoundStep(range)));
}

void TstChange::panMovesByDistance()
{
    const ViewGeometry view{-10, 10, -5, 5, 800, 400}; // 0.025 a pixel each way
    // Dragged 40 right and 20 down: the view shows what lay 1 left, 0.5 up.
    const auto fields = PannedView(view, 40, 20, {}, ',');
    QVERIFY(fields);
    QCOMPARE(fields->MinX.Text, std::string("-11"));
    QCOMPARE(fields->MaxX.Text, std::string("9"));
    QCOMPARE(fields->MinY.Text, std::string("-4,5"));
    QCOMPARE(fields->MaxY.Text, std::string("5,5"));
    QVERIFY(!fields->StepX && !fields->StepY);
    // An odd distance is rounded within half a pixel.
    const auto odd = PannedView(view, 13.3, 0, {}, '.');
    QVERIFY(odd);
    QVERIFY(std::fabs(odd->MinX.Value - (-10 - 13.3 * 0.025)) <= 0.0125);
}

void TstChange::refusedViews()
{
    const ViewGeometry view{-10, 10, -10, 10, 800, 800};
    // Closer than the digits of the ends allow.
    const ViewGeometry close{1e6, 1e6 + 1e-3, 0, 1, 800, 800};
    QVERIFY(!ZoomedView(close, 1, 1, 400, 400, 100, {}, '.'));
    // Farther out than any end a field should hold.
    const ViewGeometry far{-1e99, 1e99, -1, 1, 800, 800};
    QVERIFY(!ZoomedView(far, 1, 1, 400, 400, 0.01, {}, '.'));
    // A field's own limits hold.
    ViewLimits limits{};
    limits[0] = {true, -10, 10};
    QVERIFY(!PannedView(view, 10, 0, limits, '.'));
    QVERIFY(PannedView(view, -10, 0, limits, '.'));
    // An unusable view neither zooms nor pans.
    const ViewGeometry flat{-10, 10, 3, 3, 800, 800};
    QVERIFY(!ZoomedView(flat, 1, 1, 400, 400, 2, {}, '.'));
    QVERIFY(!PannedView(flat, 1, 1, {}, '.'));
    QVERIFY(!ZoomedView(view, 1, 1, 400, 400, 0, {}, '.'));
}

void TstChange::wheelFactor()
{
    QCOMPARE(WheelZoomFactor(120), 1.25);
    QCOMPARE(WheelZoomFactor(-120), 0.8);
    QVERIFY(std::fabs(WheelZoomFactor(30) * WheelZoomFactor(30) * WheelZoomFactor(60) - 1.25) <
            1e-12);
}

QTEST_APPLESS_MAIN(TstChange)
#include "tst_change.moc"
