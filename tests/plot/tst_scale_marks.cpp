// The scale-mark passes: every mark the running sums put on the surface is
// drawn however many there are, passes of more than ten million steps end
// with nothing drawn, marks that share a device position draw their lines
// once and their last texts, and leaving out the marks that cannot reach
// the surface changes no pixel. The recording canvas's text rule (7 pixels
// per character, 13 per line) fixes the text positions.
#include "formula/decimal_separator.h"
#include "formula/formula_engine.h"
#include "plot/draw_graph.h"
#include "plot/number_format.h"
#include "plot/plot_mapping.h"
#include "plot/qpainter_canvas.h"
#include "plot/scale_marks.h"
#include "plot_test_support.h"
#include "plot/forwarding_canvas.h"
#include "support/recording_canvas.h"

#include <QGuiApplication>
#include <QtTest>

#include <functional>
#include <set>

using namespace plotwerk;

namespace {

using Change = std::function<void(PlotSettings&)>;

struct Rect {
    int Width, Height, Left, Top;
};

// The frame only, with the default ranges and steps.
PlotSettings FrameSettings(const Change& change)
{
    PlotSettings s;
    s.Terms = {"", "", ""};
    s.DrawTermsCheck = false;
    change(s);
    return s;
}

std::vector<RecordedOp> Draw(const PlotSettings& s, Rect r)
{
    TFormulaEngine engine;
    RecordingCanvas canvas;
    DrawGraph(canvas, s, engine, 96, r.Width, r.Height, r.Left, r.Top);
    return canvas.Ops();
}

std::vector<RecordedOp> OfKind(const std::vector<RecordedOp>& ops, RecordedOp::Kind kind,
                               TColor penColor = clBlack)
{
    std::vector<RecordedOp> result;
    for (const RecordedOp& op : ops)
        if (op.Op == kind && (kind == RecordedOp::Kind::Text || op.PenColor == penColor))
            result.push_back(op);
    return result;
}

// The marks of the four passes, written out mark by mark with none of the
// renderer's shortcuts: each mark in turn (grid line, tick, text), or, with
// `inRuns`, grouped into runs at one position as the renderer draws them:
// the run's last texts but one, its grid line and tick once, its last text.
void DrawMarkByMark(Canvas& canvas, const PlotSettings& s, Rect r, bool inRuns)
{
    const std::int32_t right = AddClamped(r.Left, r.Width);
    const std::int32_t bottom = AddClamped(r.Top, r.Height);
    const std::int32_t axisRow = AddClamped(r.Top, MapOffset(s.MaxY, r.Height, s.MaxY - s.MinY));
    const std::int32_t axisColumn =
        AddClamped(r.Left, MapOffset(0 - s.MinX, r.Width, s.MaxX - s.MinX));
    const auto pass = [&](bool upward, bool isX, Extended step, Extended bound) {
        const double st = double(step), b = double(bound);
        std::vector<std::pair<std::int32_t, std::vector<double>>> runs;
        if (st > 0 && (upward ? b : -b) / st <= kMaxMarksPerPass) {
            for (double v = 0; upward ? v < b : v > b;) {
                v = upward ? v + st : v - st;
                const std::int32_t position =
                    isX ? AddClamped(r.Left, ClampOffset((Extended(v) - s.MinX) * r.Width /
                                                         (s.MaxX - s.MinX)))
                        : AddClamped(r.Top, ClampOffset((s.MaxY - Extended(v)) * r.Height /
                                                        (s.MaxY - s.MinY)));
                if (!inRuns || runs.empty() || runs.back().first != position)
                    runs.push_back({position, {}});
                runs.back().second.push_back(v);
            }
        }
        for (const auto& [p, values] : runs) {
            const size_t first = values.size() > size_t(kMaxTextsPerPosition)
                                     ? values.size() - kMaxTextsPerPosition
                                     : 0;
            const auto text = [&, p = p](double v) {
                const std::string t = FormatFloatGeneral(v);
                if (isX)
                    canvas.TextOut(AddClamped(p, -(canvas.TextWidth(t) / 2)),
                                   AddClamped(axisRow, 5), t);
                else
                    canvas.TextOut(AddClamped(axisColumn, 5),
                                   AddClamped(p, -(canvas.TextHeight(t) / 2)), t);
            };
            for (size_t i = first; i + 1 < values.size(); ++i)
                text(values[i]);
            if (s.GitterCheck) {
                canvas.SetPenColor(s.GridColor);
                isX ? canvas.MoveTo(p, r.Top) : canvas.MoveTo(r.Left, p);
                isX ? canvas.LineTo(p, bottom) : canvas.LineTo(right, p);
                canvas.SetPenColor(s.AxesColor);
            }
            isX ? canvas.MoveTo(p, AddClamped(axisRow, -5))
                : canvas.MoveTo(AddClamped(axisColumn, -5), p);
            isX ? canvas.LineTo(p, AddClamped(axisRow, 5))
                : canvas.LineTo(AddClamped(axisColumn, 5), p);
            text(values.back());
        }
    };
    pass(true, true, s.StepX, std::max(s.MaxX, s.MinX));
    pass(false, true, s.StepX, std::min(s.MinX, s.MaxX));
    pass(true, false, s.StepY, std::max(s.MaxY, s.MinY));
    pass(false, false, s.StepY, std::min(s.MinY, s.MaxY));
}

// Forwards to another canvas, telling its drawable bounds or hiding them,
// and counts the lines and texts that reach it.
class CountingCanvas : public ForwardingCanvas {
public:
    CountingCanvas(Canvas& inner, bool tellBounds)
        : ForwardingCanvas(inner), FTellBounds(tellBounds)
    { }
    void LineTo(int x, int y) override
    {
        ++Drawn;
        ForwardingCanvas::LineTo(x, y);
    }
    void TextOut(int x, int y, const std::string& t) override
    {
        ++Drawn;
        ForwardingCanvas::TextOut(x, y, t);
    }
    std::optional<SurfaceBounds> DrawableBounds() const override
    {
        return FTellBounds ? ForwardingCanvas::DrawableBounds() : std::nullopt;
    }

    int Drawn = 0;

private:
    bool FTellBounds;
};

} // namespace

Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Rect)

class TstScaleMarks : public QObject {
    Q_OBJECT
private slots:
    void everyMarkOnTheSurface_data();
    void everyMarkOnTheSurface();
    void runsMatchAMarkByMarkWalk_data();
    void runsMatchAMarkByMarkWalk();
    void runsPaintWhatEveryMarkPaints_data();
    void runsPaintWhatEveryMarkPaints();
    void passesEnd_data();
    void passesEnd();
    void leavingOutOffSurfaceMarksKeepsThePixels_data();
    void leavingOutOffSurfaceMarksKeepsThePixels();
    void boundedRecordingLeavesOutFarMarks();
    void longestValueText();
};

void TstScaleMarks::everyMarkOnTheSurface_data()
{
    QTest::addColumn<Extended>("step");
    QTest::addColumn<Extended>("maxX");
    QTest::addColumn<int>("width"); // two pixels or more per mark
    QTest::addColumn<int>("upward");
    QTest::addColumn<int>("downward");
    QTest::addColumn<QStringList>("ends"); // first and last of each pass, "text@column"
    // Columns: Left + trunc((v + 10) * 2000); the last marks lie beyond the
    // range, one right of the rectangle, one on or left of its left edge.
    QTest::newRow("step 0,001 on -10..10")
        << Extended(0.001L) << Extended(10) << 40000 << 10001 << 10001
        << QStringList{"0,001@20002", "10,0009999999999@40001", "-0,001", "-10,0009999999999@-1"};
    QTest::newRow("step 0,0011 on -10..10")
        << Extended(0.0011L) << Extended(10) << 40000 << 9091 << 9091
        << QStringList{"0,0011@20002", "10,0000999999992@40000", "-0,0011", "-10,0000999999992@0"};
    QTest::newRow("Max x 20, step 0,002: grid on both sides of the axis")
        << Extended(0.002L) << Extended(20) << 60000 << 10001 << 5000
        << QStringList{"0,002@20004", "20,0019999999998@60003", "-0,002", "-10@0"};
}

void TstScaleMarks::everyMarkOnTheSurface()
{
    QFETCH(Extended, step);
    QFETCH(Extended, maxX);
    QFETCH(int, width);
    QFETCH(int, upward);
    QFETCH(int, downward);
    QFETCH(QStringList, ends);
    const PlotSettings s = FrameSettings([&](PlotSettings& p) {
        p.StepX = step;
        p.StepY = 0;
        p.MaxX = maxX;
    });
    SetDecimalSeparator(',');
    const auto ops = Draw(s, {width, 20, 0, 0});
    SetDecimalSeparator('.');
    const int axis = 20000; // column of x = 0

    // Every mark has a grid line of its own, on its side of the axis.
    std::set<int> columns;
    int right = 0, left = 0;
    for (const RecordedOp& op : OfKind(ops, RecordedOp::Kind::Line, clSilver)) {
        columns.insert(op.X1);
        (op.X1 > axis ? right : left) += 1;
    }
    QCOMPARE(right, upward);
    QCOMPARE(left, downward);
    QCOMPARE(int(columns.size()), upward + downward);
    QCOMPARE(int(OfKind(ops, RecordedOp::Kind::Line).size()), 2 + upward + downward); // axes, ticks

    const auto texts = OfKind(ops, RecordedOp::Kind::Text);
    QCOMPARE(int(texts.size()), upward + downward);
    const auto at = [](const RecordedOp& op) {
        // Back from the text's left edge to its mark's column.
        return QString::fromStdString(op.Text) + "@" +
               QString::number(op.X1 + 7 * int(op.Text.size()) / 2);
    };
    QCOMPARE(at(texts[0]), ends[0]);
    QCOMPARE(at(texts[size_t(upward - 1)]), ends[1]);
    QCOMPARE(QString::fromStdString(texts[size_t(upward)].Text), ends[2]);
    QCOMPARE(at(texts.back()), ends[3]);
}

void TstScaleMarks::runsMatchAMarkByMarkWalk_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("1000 marks per column") << Change([](PlotSettings& s) {
        s.StepX = 0.001L;
        s.StepY = 0;
    }) << 20 << 20;
    QTest::newRow("uneven runs on 7 columns")
        << Change([](PlotSettings& s) { s.StepX = 0.0011L; }) << 7 << 20;
    QTest::newRow("piles around the text limit") << Change([](PlotSettings& s) {
        s.StepX = 0.095L;
        s.StepY = 0.105L;
    }) << 20 << 20;
    QTest::newRow("mirrored x range") << Change([](PlotSettings& s) {
        s.MinX = 10;
        s.MaxX = -10;
        s.StepX = 0.013L;
    }) << 33 << 20;
    QTest::newRow("dense y marks, mirrored") << Change([](PlotSettings& s) {
        s.MinY = 10;
        s.MaxY = -10;
        s.StepX = 0;
        s.StepY = 0.0007L;
    }) << 20 << 37;
    QTest::newRow("Width 0: one column")
        << Change([](PlotSettings& s) { s.StepX = 0.01L; }) << 0 << 20;
    QTest::newRow("no grid") << Change([](PlotSettings& s) {
        s.StepX = 0.003L;
        s.GitterCheck = false;
    }) << 20 << 20;
    // Marks from 0 to 9893 all saturate to the lowest column and keep
    // their side; the rest spread far apart.
    QTest::newRow("saturated columns") << Change([](PlotSettings& s) {
        s.MinX = 10000;
        s.MaxX = 10000.001L;
        s.StepX = 0.1L;
        s.StepY = 0;
    }) << 20000 << 20;
}

void TstScaleMarks::runsMatchAMarkByMarkWalk()
{
    QFETCH(Change, change);
    QFETCH(int, width);
    QFETCH(int, height);
    const PlotSettings s = FrameSettings(change);
    const Rect r{width, height, 3, 4};
    RecordingCanvas canvas;
    TFormulaEngine engine;
    DrawGraph(canvas, s, engine, 96, r.Width, r.Height, r.Left, r.Top);
    std::vector<std::string> lines = canvas.Lines();
    lines.erase(lines.begin(), lines.begin() + 3); // background and axes
    RecordingCanvas walk;
    DrawMarkByMark(walk, s, r, true);
    const std::vector<std::string> expected = walk.Lines();
    QVERIFY(expected.size() > 20);
    QCOMPARE(ToQStringList(lines), ToQStringList(expected));
}

// With at most kMaxTextsPerPosition marks on each position, drawing a run's
// texts before its lines gives the pixels of drawing every mark in turn.
void TstScaleMarks::runsPaintWhatEveryMarkPaints_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("width");
    QTest::newRow("four marks per column, wide pen") << Change([](PlotSettings& s) {
        s.StepX = 0.25L;
        s.StepY = 0.5L;
        s.LineThicknessMm = 1;
    }) << 20;
    QTest::newRow("Width 0: ten marks on one column") << Change([](PlotSettings&) {}) << 0;
    QTest::newRow("no grid") << Change([](PlotSettings& s) {
        s.StepX = 0.2L;
        s.GitterCheck = false;
    }) << 20;
}

void TstScaleMarks::runsPaintWhatEveryMarkPaints()
{
    QFETCH(Change, change);
    QFETCH(int, width);
    const PlotSettings s = FrameSettings(change);
    const Rect r{width, 40, 30, 10};
    TFormulaEngine engine;
    QImage runs(100, 70, QImage::Format_RGB32), everyMark(100, 70, QImage::Format_RGB32);
    runs.fill(Qt::white);
    everyMark.fill(Qt::white);
    {
        QPainterCanvas canvas(runs, 96);
        DrawGraph(canvas, s, engine, 96, r.Width, r.Height, r.Left, r.Top);
    }
    {
        // The frame without marks, then every mark in turn.
        PlotSettings frame = s;
        frame.StepX = frame.StepY = 0;
        QPainterCanvas canvas(everyMark, 96);
        DrawGraph(canvas, frame, engine, 96, r.Width, r.Height, r.Left, r.Top);
        canvas.SetPenColor(s.AxesColor); // the curve stage leaves its own
        DrawMarkByMark(canvas, s, r, false);
    }
    QVERIFY(runs == everyMark);
}

void TstScaleMarks::passesEnd_data()
{
    QTest::addColumn<Extended>("step");
    QTest::addColumn<Extended>("minX");
    QTest::addColumn<Extended>("maxX");
    QTest::addColumn<int>("texts");
    QTest::addColumn<QString>("last");
    QTest::newRow("step 1e-300: countless marks, none drawn")
        << Extended(1e-300L) << Extended(-10) << Extended(10) << 0 << QString();
    // Adding 1 stops changing the sum at 2^53, long after the step bound.
    QTest::newRow("step 1 to 1e300: upward none, downward ten")
        << Extended(1) << Extended(-10) << Extended(1e300L) << 10 << "-10";
    // 10000001 marks on columns 0..20: 20 runs of ten texts, then the last.
    QTest::newRow("ten million steps are drawn")
        << Extended(1e-6L) << Extended(0) << Extended(10) << 201 << "10.0000009992675";
    QTest::newRow("just over ten million steps: none")
        << Extended(1e-6L) << Extended(0) << Extended(10.00001L) << 0 << QString();
}

void TstScaleMarks::passesEnd()
{
    QFETCH(Extended, step);
    QFETCH(Extended, minX);
    QFETCH(Extended, maxX);
    QFETCH(int, texts);
    QFETCH(QString, last);
    const PlotSettings s = FrameSettings([&](PlotSettings& p) {
        p.StepX = step;
        p.StepY = 0;
        p.MinX = minX;
        p.MaxX = maxX;
    });
    const auto drawn = OfKind(Draw(s, {20, 20, 0, 0}), RecordedOp::Kind::Text);
    QCOMPARE(int(drawn.size()), texts);
    if (texts > 0)
        QCOMPARE(QString::fromStdString(drawn.back().Text), last);
}

void TstScaleMarks::leavingOutOffSurfaceMarksKeepsThePixels_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<Rect>("rect");
    QTest::addColumn<bool>("leavesOut");
    const Rect image{400, 300, 0, 0};
    QTest::newRow("default: marks at 10 just off the edges, texts reaching in")
        << Change([](PlotSettings&) {}) << image << false;
    QTest::newRow("marks just off the left edge")
        << Change([](PlotSettings&) {}) << Rect{200, 150, -5, -4} << false;
    QTest::newRow("range right of 0: marks from 0 lie off the image")
        << Change([](PlotSettings& s) {
               s.MinX = 50;
               s.MaxX = 60;
               s.StepX = 0.05L;
           })
        << image << true;
    QTest::newRow("x axis far below the image, no grid") << Change([](PlotSettings& s) {
        s.MinY = 9.9L;
        s.GitterCheck = false;
        s.StepY = 0.001L;
    }) << image << true;
    QTest::newRow("wide pen: grid line just off the edge reaching in")
        << Change([](PlotSettings& s) {
               s.MinX = 100.2L;
               s.MaxX = 110;
               s.LineThicknessMm = 5;
           })
        << image << true;
    // 1247 pixels wide: mark 100 lies 450 pixels left of the image, farther
    // than its text reaches, and its grid line still covers a good part of
    // it; the x axis lies far below.
    QTest::newRow("pen wider than the text's reach") << Change([](PlotSettings& s) {
        s.MinX = 101.125L;
        s.MaxX = 102.125L;
        s.StepX = 10;
        s.LineThicknessMm = 330;
        s.MinY = 9.9L;
        s.StepY = 0;
    }) << image << true;
    QTest::newRow("dense marks on the image") << Change([](PlotSettings& s) {
        s.StepX = 0.001L;
        s.StepY = 0.002L;
    }) << image << false;
    QTest::newRow("marks off the rectangle but on the image") << Change([](PlotSettings& s) {
        s.MinX = 2;
        s.MinY = 2;
    }) << Rect{100, 80, 50, 40} << false;
}

void TstScaleMarks::leavingOutOffSurfaceMarksKeepsThePixels()
{
    QFETCH(Change, change);
    QFETCH(Rect, rect);
    QFETCH(bool, leavesOut);
    const PlotSettings s = FrameSettings(change);
    TFormulaEngine engine;
    const auto render = [&](bool tellBounds, int& drawn) {
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QPainterCanvas inner(image, 96);
        CountingCanvas canvas(inner, tellBounds);
        DrawGraph(canvas, s, engine, 96, rect.Width, rect.Height, rect.Left, rect.Top);
        drawn = canvas.Drawn;
        return image;
    };
    int drawnBounded = 0, drawnAll = 0;
    const QImage bounded = render(true, drawnBounded);
    const QImage all = render(false, drawnAll);
    QVERIFY(bounded == all);
    if (leavesOut)
        QVERIFY2(drawnBounded < drawnAll,
                 qPrintable(QString("%1 of %2").arg(drawnBounded).arg(drawnAll)));
    else
        QCOMPARE(drawnBounded, drawnAll);
}

// On a bounded recording canvas a range far right of 0 keeps the marks
// near the surface and none of the thousands between 0 and there.
void TstScaleMarks::boundedRecordingLeavesOutFarMarks()
{
    const PlotSettings s = FrameSettings([](PlotSettings& p) {
        p.MinX = 1000;
        p.MaxX = 1020;
        p.StepY = 0;
    });
    TFormulaEngine engine;
    RecordingCanvas canvas;
    canvas.SetDrawableBounds(SurfaceBounds{0, 0, 20, 20});
    DrawGraph(canvas, s, engine, 96, 20, 20, 0, 0);
    const auto texts = OfKind(canvas.Ops(), RecordedOp::Kind::Text);
    // One pixel per unit: mark 1000 sits on the left edge, 1020 on the
    // right one; none below 500 (hundreds of pixels off) is drawn.
    QVERIFY(texts.size() < 400);
    QCOMPARE(texts.back().Text, std::string("1020"));
    std::set<std::string> drawn;
    for (const RecordedOp& op : texts)
        drawn.insert(op.Text);
    for (int v = 1000; v <= 1020; ++v)
        QVERIFY(drawn.count(std::to_string(v)));
    QVERIFY(!drawn.count("500"));
}

void TstScaleMarks::longestValueText()
{
    SetDecimalSeparator(',');
    size_t longest = 0;
    for (double v : {-1.2345678901234567e-308, -4.9e-324, -0.00012345678901234567,
                     -123456789012345.67, -1.2345678901234567e300, 1.7976931348623157e308})
        longest = std::max(longest, FormatFloatGeneral(v).size());
    SetDecimalSeparator('.');
    QCOMPARE(longest, size_t(kLongestValueText));
}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    TstScaleMarks test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_scale_marks.moc"
