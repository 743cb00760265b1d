// The print command against a stub printer: margin and diagram size at
// various resolutions, the order of its steps, and its error paths.
#include "stub_print_device.h"

#include "formula/formula_engine.h"
#include "formula/math_errors.h"
#include "output/print/print_diagram.h"
#include "plot/draw_graph.h"
#include "support/recording_canvas.h"

#include <QtTest>

#include <climits>

using namespace plotwerk;
using namespace plotwerk::test;

namespace {

// Runs PrintDiagram against a stub device and compares what the device logged and where the
// diagram was put. Recorder supplies the callback that fills a DrawCall with the reported
// placement and adds its own entry to the device's call log, so the drawing takes its place in the
// same sequence as the device's steps. Tests that only care about placement or order plot the bare
// Ground(), while plotOnThePage reads the recorded drawing operations instead. The canvas, device
// and engine are built anew in each test function, so no job inherits state from another test.
struct DrawCall {
    int Calls = 0;
    const Canvas* Surface = nullptr;
    int Dpi = 0, Width = 0, Height = 0, Left = 0, Top = 0;
};

// Records where the print command puts the diagram and which canvas it
// draws on, the moment before DrawGraph.
PlacementWatch Recorder(DrawCall& call, StubPrintDevice& device)
{
    // Both objects are captured by reference, so they must outlive the PrintDiagram call that runs
    // the callback. The tests keep them as locals declared before that call.
    return [&call, &device](const DiagramPlacement& placed) {
        device.Calls.push_back("DrawGraph");
        // The values follow the member order of DrawCall. Most are plain ints, so reordering the
        // struct would swap them without a compiler error. The old count is read before the
        // assignment replaces the whole struct.
        call = {call.Calls + 1, device.LastCanvas, placed.Dpi, placed.Width,
                placed.Height,  placed.Left,       placed.Top};
    };
}

// Nothing but the ground, so that even the largest diagrams draw at once.
PlotSettings Ground()
{
    PlotSettings settings;
    settings.Terms = {"", "", ""};
    // The default settings do draw terms, as plotOnThePage relies on, so the parts are switched
    // off explicitly. drawGraphErrorAbandonsTheJob turns the axes back on to provoke its error.
    settings.ShowAchsen = false;
    settings.GitterCheck = false;
    settings.DrawTermsCheck = false;
    return settings;
}

} // namespace

// Qt Test calls a slot's _data partner first and then the slot once per row. Row values must match
// the columns in order and type, because QFETCH looks them up by name and checks the type.
class TstPrintDiagram : public QObject {
    Q_OBJECT

private slots:
    void millimetresToPixels_data()
    {
        QTest::addColumn<double>("mm");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("pixels");
        // The result is cut, not rounded: 15 * 96 / 25.39995 is 56.69 and gives 56.
        QTest::newRow("margin at 96 dpi") << 15.0 << 96 << 56;
        QTest::newRow("margin at 300 dpi") << 15.0 << 300 << 177;
        QTest::newRow("margin at 600 dpi") << 15.0 << 600 << 354;
        QTest::newRow("margin at 1200 dpi") << 15.0 << 1200 << 708;
        QTest::newRow("150 mm at 600 dpi") << 150.0 << 600 << 3543;
        // One inch counts 25.39995 mm here, not 25.4 mm, which would give 4062.
        QTest::newRow("172 mm at 600 dpi") << 172.0 << 600 << 4063;
        // The exact value is -354.33, so rounding down would give -355 instead.
        QTest::newRow("truncated toward zero when negative") << -15.0 << 600 << -354;
        // Converting a double that does not fit into an int is undefined in C++, so the limits
        // have to be applied before the conversion.
        QTest::newRow("beyond the int range saturates") << 1e30 << 600 << INT_MAX;
        QTest::newRow("below the int range saturates") << -1e30 << 600 << INT_MIN;
    }
    void millimetresToPixels()
    {
        QFETCH(double, mm);
        QFETCH(int, dpi);
        QFETCH(int, pixels);
        QCOMPARE(MillimetresToPixels(mm, dpi), pixels);
    }

    void diagramGeometry_data()
    {
        QTest::addColumn<int>("dpiX");
        QTest::addColumn<int>("dpiY");
        QTest::addColumn<int>("pageWidth");
        QTest::addColumn<int>("pageHeight");
        QTest::addColumn<bool>("autoSize");
        QTest::addColumn<double>("widthMm");
        QTest::addColumn<double>("heightMm");
        QTest::addColumn<int>("margin");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");

        // In automatic size the margin comes off both sides of the page: 760 - 2 * 56 = 648 and
        // 1080 - 2 * 56 = 968. These rows still carry 150 x 150 mm, which must have no influence.
        QTest::newRow("auto, 96 dpi")
            << 96 << 96 << 760 << 1080 << true << 150.0 << 150.0 << 56 << 648 << 968;
        QTest::newRow("auto, 300 dpi")
            << 300 << 300 << 2400 << 3400 << true << 150.0 << 150.0 << 177 << 2046 << 3046;
        QTest::newRow("auto, 600 dpi")
            << 600 << 600 << 4792 << 6851 << true << 150.0 << 150.0 << 354 << 4084 << 6143;
        QTest::newRow("auto, 1200 dpi")
            << 1200 << 1200 << 9584 << 13702 << true << 150.0 << 150.0 << 708 << 8168 << 12286;
        QTest::newRow("mm, 150 x 150 at 600 dpi")
            << 600 << 600 << 4792 << 6851 << false << 150.0 << 150.0 << 354 << 3543 << 3543;
        // 1000 mm become 23622 pixels on a page 4792 wide, and the size is passed on as it is.
        QTest::newRow("mm, larger than the page is not cut")
            << 600 << 600 << 4792 << 6851 << false << 1000.0 << 500.0 << 354 << 23622 << 11811;
        // The horizontal resolution serves both directions: with fewer dots
        // down, margin and height come out taller on paper.
        QTest::newRow("mm, 600 x 300 dpi")
            << 600 << 300 << 4792 << 3425 << false << 150.0 << 100.0 << 354 << 3543 << 2362;
        // 100 mm at the horizontal 300 dpi are 1181 pixels. With 600 dots per inch down the page
        // they cover only about 50 mm.
        QTest::newRow("mm, 300 x 600 dpi")
            << 300 << 600 << 2396 << 6851 << false << 150.0 << 100.0 << 177 << 1771 << 1181;
        QTest::newRow("auto, 600 x 300 dpi")
            << 600 << 300 << 4792 << 3425 << true << 150.0 << 150.0 << 354 << 4084 << 2717;
        // An empty extent is not an error: the diagram is still placed once, with width 0.
        QTest::newRow("mm, 0 while typing")
            << 600 << 600 << 4792 << 6851 << false << 0.0 << 150.0 << 354 << 0 << 3543;
        // -20 mm would convert to -472 pixels, but a negative extent is raised to 0.
        QTest::newRow("mm, negative while typing")
            << 600 << 600 << 4792 << 6851 << false << 150.0 << -20.0 << 354 << 3543 << 0;
        // Sizes beyond what the fields accept are held to their largest,
        // 1000000 mm, while still being typed.
        QTest::newRow("mm, largest the fields accept")
            << 600 << 600 << 4792 << 6851 << false << 1e6 << 1e6 << 354 << 23622093 << 23622093;
        // The cap applies in millimetres before the conversion: 1000000 * 600 / 25.39995 gives
        // 23622093. Without it, 1e30 would come out as INT_MAX.
        QTest::newRow("mm, absurdly large while typing")
            << 600 << 600 << 4792 << 6851 << false << 1e30 << 99999999.0 << 354 << 23622093
            << 23622093;
        // 500 - 2 * 354 is -208, which becomes 0. The height is worked out on its own and keeps
        // 6851 - 708 = 6143.
        QTest::newRow("auto, page narrower than the margins")
            << 600 << 600 << 500 << 6851 << true << 150.0 << 150.0 << 354 << 0 << 6143;
    }
    void diagramGeometry()
    {
        QFETCH(int, dpiX);
        QFETCH(int, dpiY);
        QFETCH(int, pageWidth);
        QFETCH(int, pageHeight);
        QFETCH(bool, autoSize);
        QFETCH(double, widthMm);
        QFETCH(double, heightMm);
        QFETCH(int, margin);
        QFETCH(int, width);
        QFETCH(int, height);

        // Declared before the device that draws on it, so it is destroyed after it. Its address is
        // also what the Surface check compares with.
        RecordingCanvas canvas;
        StubPrintDevice device(dpiX, dpiY, pageWidth, pageHeight, canvas);
        DrawCall call;
        TFormulaEngine engine;
        PrintDiagram(device, {autoSize, widthMm, heightMm}, Ground(), engine,
                     Recorder(call, device));

        // Checked first, because a DrawCall that was never filled holds zeros and could pass for a
        // diagram of width 0.
        QCOMPARE(call.Calls, 1);
        QCOMPARE(call.Surface, &canvas);
        // The horizontal resolution is expected even in the rows where the vertical one differs.
        QCOMPARE(call.Dpi, dpiX);
        QCOMPARE(call.Left, margin);
        QCOMPARE(call.Top, margin);
        QCOMPARE(call.Width, width);
        QCOMPARE(call.Height, height);
        QVERIFY(!device.Open);
    }

    void stepsInOrder_data()
    {
        QTest::addColumn<bool>("autoSize");
        QTest::addColumn<QStringList>("calls");
        // The title and the resolution come before the job opens, the page
        // size only after it; the vertical resolution is never asked.
        QTest::newRow("auto") << true
                              << QStringList{"Title Plotwerk", "DpiX",   "Begin",     "PageWidth",
                                             "PageHeight",     "Canvas", "DrawGraph", "End"};
        // With a size in millimetres the page size is not needed, so neither PageWidth nor
        // PageHeight may appear in the log.
        QTest::newRow("mm") << false << QStringList{"Title Plotwerk", "DpiX",      "Begin",
                                                    "Canvas",         "DrawGraph", "End"};
    }
    void stepsInOrder()
    {
        QFETCH(bool, autoSize);
        QFETCH(QStringList, calls);
        RecordingCanvas canvas;
        StubPrintDevice device(600, 300, 4792, 3425, canvas);
        DrawCall call;
        TFormulaEngine engine;
        PrintDiagram(device, {autoSize, 150, 150}, Ground(), engine, Recorder(call, device));
        // Converted to a QStringList so that QCOMPARE can compare it with the expected column and
        // name the first entry that differs.
        QStringList actual;
        for (const auto& c : device.Calls)
            actual << QString::fromStdString(c);
        QCOMPARE(actual, calls);
    }

    // When the device refuses to open the job, the error reaches the caller and the placement
    // callback is not run.
    void refusedBeginDrawsNothing()
    {
        RecordingCanvas canvas;
        StubPrintDevice device(600, 600, 4792, 6851, canvas);
        device.RefuseBegin = true;
        DrawCall call;
        TFormulaEngine engine;
        QVERIFY_THROWS_EXCEPTION(
            EPrinterError, PrintDiagram(device, {}, Ground(), engine, Recorder(call, device)));
        QCOMPARE(call.Calls, 0);
        // Begin being the last entry shows that a job which never opened is neither ended nor
        // aborted.
        QCOMPARE(device.Calls.back(), std::string("Begin"));
        QVERIFY(!device.Open);
    }

    // An exception from the drawing code must pass through PrintDiagram with its type intact,
    // after the open job has been aborted. No callback is given here, so the call also covers the
    // command without one.
    void drawGraphErrorAbandonsTheJob()
    {
        RecordingCanvas canvas;
        StubPrintDevice device(600, 600, 4792, 6851, canvas);
        PlotSettings failing = Ground();
        failing.ShowAchsen = true;
        failing.MinY = failing.MaxY = 10; // placing the x axis divides by zero
        TFormulaEngine engine;
        QVERIFY_THROWS_EXCEPTION(EZeroDivide, PrintDiagram(device, {}, failing, engine));
        QVERIFY(!device.Open);
        // Exactly one Abort and no End: ending the job would print the half-drawn page, and a
        // second Abort would hit a job already closed.
        QCOMPARE(std::count(device.Calls.begin(), device.Calls.end(), "Abort"), 1);
        QCOMPARE(std::count(device.Calls.begin(), device.Calls.end(), "End"), 0);

        // The printer takes the next job as if nothing had happened.
        device.Calls.clear();
        // The same device and engine serve the second job. The log was cleared before it, so the
        // final End can only come from this run.
        DrawCall call;
        PrintDiagram(device, {}, Ground(), engine, Recorder(call, device));
        QCOMPARE(call.Calls, 1);
        QCOMPARE(device.Calls.back(), std::string("End"));
    }

    // The whole plot on a 600-dpi page: the background fills the diagram
    // 15 mm in, while the term captions stay 10 printer pixels from the
    // printable corner, in the margin, at 8 points.
    void plotOnThePage()
    {
        RecordingCanvas canvas(96, 600);
        StubPrintDevice device(600, 600, 4792, 6851, canvas);
        const PlotSettings settings;
        TFormulaEngine engine;
        PrintDiagram(device, {false, 150, 150}, settings, engine);

        const auto& ops = canvas.Ops();
        QVERIFY(!ops.empty());
        // The background has to come first, since anything drawn before it would be painted over.
        // Its corners are 354 and 354 + 3543 = 3897 in both directions.
        QCOMPARE(ops.front().Op, RecordedOp::Kind::Rectangle);
        QCOMPARE(
            QRect(QPoint(ops.front().X1, ops.front().Y1), QPoint(ops.front().X2, ops.front().Y2)),
            QRect(QPoint(354, 354), QPoint(354 + 3543, 354 + 3543)));
        QStringList captions;
        for (const RecordedOp& op : ops)
            if (op.Op == RecordedOp::Kind::Text && op.Text.starts_with("y = ")) {
                // The captions do not move with the diagram: 10 pixels at 600 dpi are about 0.4
                // mm, far inside the 354-pixel margin.
                QCOMPARE(op.X1, 10);
                // 8 points at 600 dpi are 8 * 600 / 72 = 66.7 pixels, rounded to 67.
                QCOMPARE(op.FontPixels, 67);
                captions << QString::number(op.Y1);
            }
        // Guards the loop above, whose checks would pass unnoticed if no caption were found.
        QCOMPARE(captions.size(), 3);
        QCOMPARE(captions.front(), QStringLiteral("10"));
    }
};

// Runs with a QCoreApplication only, which is enough for the stub device and the recording canvas.
// A test that needs widgets could not be added here.
QTEST_GUILESS_MAIN(TstPrintDiagram)
#include "tst_print_diagram.moc"
