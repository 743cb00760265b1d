// What the analysis adds to a plot: nothing at all unless asked; a dashed
// derivative curve where its values say, in the curve's colour, as dashes
// of 2 mm with gaps of 1 mm at the surface's resolution, broken where it is
// undefined and never walked far off the plot; rings around marked points.
#include "formula/formula_engine.h"
#include "plot/derivative_curves.h"
#include "plot/draw_graph.h"
#include "plot/millimetres.h"
#include "support/recording_canvas.h"

#include <QtTest>

using namespace plotwerk;

namespace {

PlotSettings Plain()
{
    PlotSettings s;
    s.Terms = {"x^2", "", "sin(x)"};
    s.ShowAchsen = false;
    s.DrawTermsCheck = false;
    return s;
}

std::vector<RecordedOp> Drawn(const PlotSettings& s, int dpi = 96, int size = 400)
{
    RecordingCanvas canvas(96, dpi);
    TFormulaEngine engine;
    DrawGraph(canvas, s, engine, dpi, size, size, 0, 0);
    return canvas.Ops();
}

// The ops DrawGraph adds for the derivatives: those after the plain plot's.
std::vector<RecordedOp> Added(const PlotSettings& s, int dpi = 96, int size = 400)
{
    PlotSettings without = s;
    without.DerivativeTerms = {};
    without.Marks = {};
    const std::vector<RecordedOp> plain = Drawn(without, dpi, size);
    std::vector<RecordedOp> all = Drawn(s, dpi, size);
    all.erase(all.begin(), all.begin() + std::ptrdiff_t(plain.size()));
    return all;
}

} // namespace

class TstDerivativeCurves : public QObject {
    Q_OBJECT

private slots:
    void noneAskedDrawsNothingMore()
    {
        PlotSettings s = Plain();
        const std::vector<std::string> before = RecordingCanvas().Lines();
        RecordingCanvas plain, asked;
        TFormulaEngine engine;
        DrawGraph(plain, s, engine, 96, 300, 200, 5, 5);
        s.DerivativeTerms = {"", "", ""};
        DrawGraph(asked, s, engine, 96, 300, 200, 5, 5);
        QCOMPARE(asked.Lines(), plain.Lines());
        QVERIFY(!HasDerivativeCurves(s));
    }

    // f' = 5 on y -10..10 over 400 pixels is the row 100: dashes along it,
    // in the first curve's colour, 2 mm long with 1 mm gaps.
    void dashes_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("screen") << 96;
        QTest::newRow("printer") << 600;
    }

    void dashes()
    {
        QFETCH(int, dpi);
        PlotSettings s = Plain();
        s.CurveColors[0] = clRed;
        s.DerivativeTerms = {"5", "", ""};
        const int size = 4 * dpi;
        const std::vector<RecordedOp> ops = Added(s, dpi, size);
        QVERIFY(!ops.empty());
        const int dash = MillimetresToPixels(2, dpi), gap = MillimetresToPixels(1, dpi);
        int covered = 0;
        for (std::size_t i = 0; i < ops.size(); ++i) {
            const RecordedOp& op = ops[i];
            QCOMPARE(op.Op, RecordedOp::Kind::Line);
            QCOMPARE(op.PenColor, clRed);
            QCOMPARE(op.Y1, size / 4);
            QCOMPARE(op.Y2, size / 4);
            covered += op.X2 - op.X1;
            if (i > 0) {
                // One dash is drawn in the pieces of one column each; a
                // new dash starts a gap after the last one ended.
                const int step = op.X1 - ops[i - 1].X2;
                QVERIFY2(step == 0 || std::abs(step - gap) <= 1, qPrintable(QString::number(step)));
            }
        }
        // Two thirds of the width is dashes, within a dash at the end.
        QVERIFY(std::abs(covered - (size - 1) * dash / (dash + gap)) <= dash);
    }

    // Undefined stretches break the curve: 1/(2*sqrt(x)) has nothing left
    // of 0; a text that does not parse draws nothing.
    void breaksAndFaults()
    {
        PlotSettings s = Plain();
        s.DerivativeTerms = {"1/(2*sqrt(x))", "", "cos(x"};
        const std::vector<RecordedOp> ops = Added(s);
        QVERIFY(!ops.empty());
        for (const RecordedOp& op : ops) {
            QVERIFY2(op.X1 >= 199 && op.X2 >= 199, op.ToString().c_str());
            QCOMPARE(op.PenColor, s.CurveColors[0]);
        }
    }

    // A pole's steep segments are walked only inside the plot: a handful
    // of dashes per column, not one per 3 mm of a line a billion pixels long.
    void poleStaysCheap()
    {
        PlotSettings s = Plain();
        s.DerivativeTerms = {"", "", "1/x^2"};
        const std::vector<RecordedOp> ops = Added(s);
        QVERIFY(!ops.empty());
        QVERIFY(ops.size() < 2000);
        for (const RecordedOp& op : ops) {
            QVERIFY(op.Y1 >= -64 && op.Y1 <= 464);
            QVERIFY(op.Y2 >= -64 && op.Y2 <= 464);
        }
    }

    // Marks: a closed ring of about 1.5 mm around each point inside the
    // ranges, in its curve's colour; points outside draw nothing.
    void marks()
    {
        PlotSettings s = Plain();
        s.CurveColors[2] = clBlue;
        s.Marks = {{0, 0, 2}, {5, -5, 0}, {11, 0, 1}, {0, 10.5L, 1}};
        const std::vector<RecordedOp> ops = Added(s, 600, 2400);
        QCOMPARE(ops.size(), std::size_t(32));
        const int radius = MillimetresToPixels(0.75L, 600);
        for (std::size_t i = 0; i < ops.size(); ++i) {
            const int cx = i < 16 ? 1200 : 1800, cy = i < 16 ? 1200 : 1800;
            QCOMPARE(ops[i].PenColor, i < 16 ? clBlue : s.CurveColors[0]);
            const double distance = std::hypot(ops[i].X1 - cx, ops[i].Y1 - cy);
            QVERIFY(std::abs(distance - radius) <= 1);
            // Each ring closes: its last side ends where its first began.
            if (i % 16 == 15) {
                QCOMPARE(ops[i].X2, ops[i - 15].X1);
                QCOMPARE(ops[i].Y2, ops[i - 15].Y1);
            }
        }
    }
};

QTEST_GUILESS_MAIN(TstDerivativeCurves)
#include "tst_derivative_curves.moc"
