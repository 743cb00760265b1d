// DrawGraph's frame on the recording canvas: background, axes, scale marks,
// value texts, grid, pen width, and the errors of equal range ends. The
// recording canvas's text rule (7 pixels per character, 13 per line for the
// default font) fixes the text positions: an x value text starts half its
// width left of its mark, a y value text 6 pixels above its mark.
#include "formula/decimal_separator.h"
#include "formula/formula_engine.h"
#include "formula/math_errors.h"
#include "plot/draw_graph.h"
#include "plot/scale_marks.h"
#include "plot_test_support.h"
#include "support/recording_canvas.h"

#include <QtTest>

#include <functional>

using namespace plotwerk;

namespace {

// The members stand in the order of DrawGraph's last four arguments, sizes first: {4, 4, 100, 50}
// is a 4 x 4 plot at column 100, row 50.
struct Rect {
    int Width, Height, Left, Top;
};

// The frame only: no curves, no captions.
PlotSettings FrameSettings()
{
    // Axes, value texts and grid keep their defaults, so a case changes only the settings it is
    // about.
    PlotSettings s;
    s.Terms = {"", "", ""};
    s.DrawTermsCheck = false;
    return s;
}

// The dpi goes to DrawGraph alone while the canvas keeps its default resolution, so whatever
// varies with it in the ops comes from DrawGraph. An error raised while drawing passes through to
// the caller.
std::vector<RecordedOp> Draw(const PlotSettings& s, Rect r, int dpi = 96)
{
    TFormulaEngine engine;
    RecordingCanvas canvas;
    DrawGraph(canvas, s, engine, dpi, r.Width, r.Height, r.Left, r.Top);
    return canvas.Ops();
}

// Value texts as "text@x,y", in drawing order.
QStringList Texts(const std::vector<RecordedOp>& ops)
{
    // Leaves out the colour, unlike the list of the same name in the curve tests; positions and
    // order are what the frame cases compare.
    QStringList texts;
    for (const RecordedOp& op : ops)
        if (op.Op == RecordedOp::Kind::Text)
            texts << QString::fromStdString(op.Text) + "@" + QString::number(op.X1) + "," +
                         QString::number(op.Y1);
    return texts;
}

// Expected x value texts: (text, device column of the mark), axis row r0.
QStringList XTexts(std::initializer_list<std::pair<const char*, int>> marks, int r0)
{
    // The product is formed before the halving, and the division truncates: "-10" is 21 pixels
    // wide and starts 10 left of its mark, "1" is 7 wide and starts 3 left. The text's top lies 5
    // rows below the axis.
    QStringList texts;
    for (const auto& [text, column] : marks)
        texts << QString("%1@%2,%3").arg(text).arg(column - 7 * int(strlen(text)) / 2).arg(r0 + 5);
    return texts;
}

QStringList YTexts(std::initializer_list<std::pair<const char*, int>> marks, int c0)
{
    // Texts start 5 columns right of the axis whatever their length, so only the row depends on
    // the mark: "10" on row 0 with the axis in column 10 is 10@15,-6.
    QStringList texts;
    for (const auto& [text, row] : marks)
        texts << QString("%1@%2,%3").arg(text).arg(c0 + 5).arg(row - 6);
    return texts;
}

} // namespace

// Positions are compared exactly, so these cases also fix the rounding of marks and the order of
// drawing. A change to either in DrawGraph has to be carried into the expected lists.
class TstFrame : public QObject {
    Q_OBJECT
private slots:
    void defaultFrameExactly();
    void valueTexts_data();
    void valueTexts();
    void gridAndMarksFollowTheSwitches();
    void penWidth_data();
    void penWidth();
    void equalRangeEnds_data();
    void equalRangeEnds();
};

// Default settings on a 20 x 20 rectangle: one pixel per unit, the x axis on
// row 10 and the y axis on column 10.
void TstFrame::defaultFrameExactly()
{
    // Background first, then the x axis, then the y axis. equalRangeEnds relies on the same order
    // when it counts the ops drawn before an error.
    QStringList expected{"rect 0,0-20,20 pen 1 ffffff brush ffffff", "line 0,10-20,10 pen 1 000000",
                         "line 10,0-10,20 pen 1 000000"};
    // Each mark is three ops in a fixed order: the grid line over the full height, the mark
    // reaching 5 pixels to both sides of the axis on row 10, then the text. The grid line comes
    // first so that the mark is painted over it.
    const auto xMark = [&](int v) {
        const int c = 10 + v;
        const QString text = QString::number(v);
        expected << QString("line %1,0-%1,20 pen 1 c0c0c0").arg(c)
                 << QString("line %1,5-%1,15 pen 1 000000").arg(c)
                 << QString("text %1,15 000000 '%2'").arg(c - 7 * text.size() / 2).arg(text);
    };
    // Rows grow downwards, hence 10 - v: the mark at 10 lies on row 0 and the one at -10 on row
    // 20.
    const auto yMark = [&](int v) {
        const int r = 10 - v;
        expected << QString("line 0,%1-20,%1 pen 1 c0c0c0").arg(r)
                 << QString("line 5,%1-15,%1 pen 1 000000").arg(r)
                 << QString("text 15,%1 000000 '%2'").arg(r - 6).arg(v);
    };
    // Four passes, each running outward from the origin: x up, x down, y up, y down. No pass marks
    // 0 itself, where the axes cross.
    for (int v = 1; v <= 10; ++v)
        xMark(v);
    for (int v = -1; v >= -10; --v)
        xMark(v);
    for (int v = 1; v <= 10; ++v)
        yMark(v);
    for (int v = -1; v >= -10; --v)
        yMark(v);

    RecordingCanvas canvas;
    TFormulaEngine engine;
    DrawGraph(canvas, FrameSettings(), engine, 96, 20, 20, 0, 0);
    QCOMPARE(ToQStringList(canvas.Lines()), expected);
    // The marks at +10 land on Left + Width and Top + Height: one pixel
    // beyond the filled background (0..19).
    QVERIFY(expected.contains("line 20,5-20,15 pen 1 000000"));
    QVERIFY(expected.contains("line 5,20-15,20 pen 1 000000"));
    // Checked on every op, the background rectangle included, so the transparent mode has to be
    // set before anything is drawn.
    for (const RecordedOp& op : canvas.Ops())
        QVERIFY(op.TransparentText);
}

void TstFrame::valueTexts_data()
{
    // The index picks an entry of the `cases` list in valueTexts(), so both lists must keep the
    // same order.
    QTest::addColumn<int>("index");
    QTest::newRow("MaxX 10.5: mark 11 right of the plot") << 0;
    QTest::newRow("step 0.1 to 1: eleven marks, German separator") << 1;
    QTest::newRow("x range right of 0: marks counted from 0") << 2;
    QTest::newRow("y range above 0: x axis below the plot") << 3;
    QTest::newRow("mirrored x range") << 4;
    QTest::newRow("zero x step: y marks only") << 5;
    QTest::newRow("negative x step: y marks only") << 6;
    QTest::newRow("countless x marks: y marks only") << 7;
    QTest::newRow("Width 0: every column on Left") << 8;
    QTest::newRow("Left and Top move everything") << 9;
    QTest::newRow("step 5 on a reversed y range") << 10;
}

void TstFrame::valueTexts()
{
    QFETCH(int, index);
    struct Case {
        std::function<void(PlotSettings&)> Change;
        Rect Area;
        QStringList Expected;
        // Last and with a default, so that only the case with the decimal comma has to name it.
        char Separator = '.';
    };
    // Default y marks on a 20 x 20 rectangle with the y axis in column c0.
    const auto defaultY = [](int c0, int top = 0) {
        // One pixel per unit gives row 10 - v; the upward pass comes first, then the downward one,
        // as DrawGraph draws them.
        return YTexts({{"1", 9 + top},   {"2", 8 + top},   {"3", 7 + top},   {"4", 6 + top},
                       {"5", 5 + top},   {"6", 4 + top},   {"7", 3 + top},   {"8", 2 + top},
                       {"9", 1 + top},   {"10", 0 + top},  {"-1", 11 + top}, {"-2", 12 + top},
                       {"-3", 13 + top}, {"-4", 14 + top}, {"-5", 15 + top}, {"-6", 16 + top},
                       {"-7", 17 + top}, {"-8", 18 + top}, {"-9", 19 + top}, {"-10", 20 + top}},
                      c0);
    };
    // A step that is zero, negative or too small silences the marks of its own axis and leaves the
    // other's alone; most cases set one step to 0 to keep the expected list to a single axis. The
    // small step, 20 / kMaxMarksPerPass / 4, would need 2 * kMaxMarksPerPass marks for the 10
    // units of a pass, and then none is drawn.
    const std::vector<Case> cases{
        // 41 pixels for 20.5 units: column = 2 (v + 10).
        {[](PlotSettings& s) {
             // A further mark follows as long as the last one is still short of the range end. 10
             // is below 10.5, so 11 is drawn as well, in column 42 of a plot 41 pixels wide.
             s.MaxX = 10.5L;
             s.StepY = 0;
         },
         {41, 20, 0, 0},
         XTexts({{"1", 22},  {"2", 24},  {"3", 26},  {"4", 28},  {"5", 30},  {"6", 32},
                 {"7", 34},  {"8", 36},  {"9", 38},  {"10", 40}, {"11", 42}, {"-1", 18},
                 {"-2", 16}, {"-3", 14}, {"-4", 12}, {"-5", 10}, {"-6", 8},  {"-7", 6},
                 {"-8", 4},  {"-9", 2},  {"-10", 0}},
                10)},
        // The running sum reaches 0.9999999999999999 after ten steps, so an
        // eleventh mark follows; its text reads 1,1.
        {[](PlotSettings& s) {
             // Columns truncate, so a sum just under its round value lands one column early: the
             // double nearest 0.6 is slightly smaller than 0.6 and gives 59, not 60. The mark
             // labelled 1 sits in column 99 for the same reason.
             s.MinX = 0;
             s.MaxX = 1;
             s.StepX = 0.1L;
             s.StepY = 0;
         },
         {100, 20, 0, 0},
         XTexts({{"0,1", 10},
                 {"0,2", 20},
                 {"0,3", 30},
                 {"0,4", 40},
                 {"0,5", 50},
                 {"0,6", 59},
                 {"0,7", 69},
                 {"0,8", 79},
                 {"0,9", 89},
                 {"1", 99},
                 {"1,1", 109}},
                10),
         ','},
        // column = 2 (v - 2); the y axis at column -4.
        {[](PlotSettings& s) {
             // Counting starts at 0 and not at MinX, so mark 1 is drawn too, in column -2 left of
             // the plot. The downward pass is empty because the range has no negative part.
             s.MinX = 2;
             s.StepY = 0;
         },
         {16, 20, 0, 0},
         XTexts({{"1", -2},
                 {"2", 0},
                 {"3", 2},
                 {"4", 4},
                 {"5", 6},
                 {"6", 8},
                 {"7", 10},
                 {"8", 12},
                 {"9", 14},
                 {"10", 16}},
                10)},
        // row = 2 (10 - v); the x axis at row 20 of a 16-pixel plot.
        {[](PlotSettings& s) {
             // The same rule on the y axis: mark 1 falls on row 18, below the 16 rows of the plot.
             s.MinY = 2;
             s.StepX = 0;
         },
         {20, 16, 0, 0},
         YTexts({{"1", 18},
                 {"2", 16},
                 {"3", 14},
                 {"4", 12},
                 {"5", 10},
                 {"6", 8},
                 {"7", 6},
                 {"8", 4},
                 {"9", 2},
                 {"10", 0}},
                10)},
        {[](PlotSettings& s) {
             // Here column = 10 - v, so positive marks run to the left. The drawing order stays
             // the same, positive values before negative ones.
             s.MinX = 10;
             s.MaxX = -10;
             s.StepY = 0;
         },
         {20, 20, 0, 0},
         XTexts({{"1", 9},   {"2", 8},   {"3", 7},   {"4", 6},   {"5", 5},   {"6", 4},   {"7", 3},
                 {"8", 2},   {"9", 1},   {"10", 0},  {"-1", 11}, {"-2", 12}, {"-3", 13}, {"-4", 14},
                 {"-5", 15}, {"-6", 16}, {"-7", 17}, {"-8", 18}, {"-9", 19}, {"-10", 20}},
                10)},
        {[](PlotSettings& s) { s.StepX = 0; }, {20, 20, 0, 0}, defaultY(10)},
        {[](PlotSettings& s) { s.StepX = -1; }, {20, 20, 0, 0}, defaultY(10)},
        {[](PlotSettings& s) { s.StepX = 20.0L / kMaxMarksPerPass / 4; },
         {20, 20, 0, 0},
         defaultY(10)},
        {[](PlotSettings& s) {
             // With no width the scale is 0 pixels per unit and every mark falls on Left = 5.
             // Nothing is raised, since the range ends differ. The texts still start at different
             // columns, because each is centred by its own length.
             s.StepY = 0;
             s.MaxX = 2;
             s.MinX = -2;
         },
         {0, 20, 5, 0},
         XTexts({{"1", 5}, {"2", 5}, {"-1", 5}, {"-2", 5}}, 10)},
        {[](PlotSettings& s) {
             // One pixel per unit puts the axes on column 102 and row 52; mark 1 is then at column
             // 103 and at row 51.
             s.MinX = -2;
             s.MaxX = 2;
             s.MinY = -2;
             s.MaxY = 2;
         },
         {4, 4, 100, 50},
         XTexts({{"1", 103}, {"2", 104}, {"-1", 101}, {"-2", 100}}, 52) +
             YTexts({{"1", 51}, {"2", 50}, {"-1", 53}, {"-2", 54}}, 102)},
        {[](PlotSettings& s) {
             // With the ends swapped row = 10 + v, so 5 lies on row 15, below the axis. Steps of 5
             // give two marks in each pass.
             s.StepX = 0;
             s.StepY = 5;
             s.MinY = 10;
             s.MaxY = -10;
         },
         {20, 20, 0, 0},
         YTexts({{"5", 15}, {"10", 20}, {"-5", 5}, {"-10", 0}}, 10)},
    };
    const Case& c = cases.at(size_t(index));
    // The separator is shared state that outlives this row, so it must be set before drawing and
    // put back before QCOMPARE: a failed comparison returns from the function at once and would
    // leave the comma for the rows after it.
    SetDecimalSeparator(c.Separator);
    PlotSettings s = FrameSettings();
    c.Change(s);
    const QStringList texts = Texts(Draw(s, c.Area));
    SetDecimalSeparator('.');
    QCOMPARE(texts, c.Expected);
}

void TstFrame::gridAndMarksFollowTheSwitches()
{
    struct Row {
        bool Axes, Values, Grid;
        int Lines, GridLines, Texts;
    };
    // Default ranges: 40 marks in all.
    const Row rows[] = {{true, true, true, 82, 40, 40},
                        {true, true, false, 42, 0, 40},
                        {true, false, true, 2, 0, 0},
                        {false, true, true, 0, 0, 0}};
    for (const Row& row : rows) {
        PlotSettings s = FrameSettings();
        s.ShowAchsen = row.Axes;
        s.ShowValues = row.Values;
        s.GitterCheck = row.Grid;
        int lines = 0, gridLines = 0, texts = 0;
        for (const RecordedOp& op : Draw(s, {20, 20, 0, 0})) {
            // Each comparison adds 0 or 1. Grid lines are told apart by silver, the default grid
            // colour.
            lines += op.Op == RecordedOp::Kind::Line;
            gridLines += op.Op == RecordedOp::Kind::Line && op.PenColor == clSilver;
            texts += op.Op == RecordedOp::Kind::Text;
        }
        QCOMPARE(lines, row.Lines);
        QCOMPARE(gridLines, row.GridLines);
        QCOMPARE(texts, row.Texts);
    }
}

void TstFrame::penWidth_data()
{
    QTest::addColumn<Extended>("millimetres");
    // Qt Test checks the type of each value against its column, so the rows must wrap their
    // numbers in Extended().
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("expected");
    // The width is mm * dpi / 25.4, truncated and at least 1: 0.1 mm at 96 dpi is 0.38 and becomes
    // 1, 1 mm is 3.78 and becomes 3.
    QTest::newRow("0.1 mm at 96 dpi truncates to 0: one pixel") << Extended(0.1L) << 96 << 1;
    QTest::newRow("0.5 mm at 96 dpi") << Extended(0.5L) << 96 << 1;
    QTest::newRow("1 mm at 96 dpi") << Extended(1) << 96 << 3;
    QTest::newRow("0.5 mm at 600 dpi") << Extended(0.5L) << 600 << 11;
    QTest::newRow("negative thickness: one pixel") << Extended(-2) << 600 << 1;
    QTest::newRow("absurd thickness saturates") << Extended(1e30L) << 600 << 2147483647;
}

void TstFrame::penWidth()
{
    QFETCH(Extended, millimetres);
    QFETCH(int, dpi);
    QFETCH(int, expected);
    PlotSettings s = FrameSettings();
    s.LineThicknessMm = millimetres;
    const auto ops = Draw(s, {20, 20, 0, 0}, dpi);
    // Without this check an empty recording would pass, as the loop below would compare nothing.
    QVERIFY(!ops.empty());
    for (const RecordedOp& op : ops)
        if (op.Op != RecordedOp::Kind::Text)
            QCOMPARE(op.PenWidth, expected);
}

void TstFrame::equalRangeEnds_data()
{
    QTest::addColumn<Extended>("minX");
    QTest::addColumn<Extended>("maxX");
    QTest::addColumn<Extended>("minY");
    QTest::addColumn<Extended>("maxY");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("opsDrawn"); // background, then the x axis
    // The message depends on what is divided by the zero range: a size times a range end that
    // isn't 0 gives the first, 0 / 0 the second. Hence 20 * 5 / 0 reports a division by zero,
    // while an end of 0 or a size of 0 reports an invalid operation.
    const QString divide = "Gleitkomma-Division durch null";
    const QString invalid = "Ungültige Gleitkommaoperation";
    // The y range fails before the x axis can be placed, so only the background is there (1 op).
    // An x range fails after the x axis has been drawn (2 ops).
    QTest::newRow("y ends equal") << Extended(-10) << Extended(10) << Extended(5) << Extended(5)
                                  << 20 << 20 << divide << 1;
    QTest::newRow("y ends both 0")
        << Extended(-10) << Extended(10) << Extended(0) << Extended(0) << 20 << 20 << invalid << 1;
    QTest::newRow("y ends equal, Height 0")
        << Extended(-10) << Extended(10) << Extended(5) << Extended(5) << 20 << 0 << invalid << 1;
    QTest::newRow("x ends equal") << Extended(3) << Extended(3) << Extended(-10) << Extended(10)
                                  << 20 << 20 << divide << 2;
    QTest::newRow("x ends both 0")
        << Extended(0) << Extended(0) << Extended(-10) << Extended(10) << 20 << 20 << invalid << 2;
    QTest::newRow("x ends equal, Width 0")
        << Extended(3) << Extended(3) << Extended(-10) << Extended(10) << 0 << 20 << invalid << 2;
}

void TstFrame::equalRangeEnds()
{
    QFETCH(Extended, minX);
    QFETCH(Extended, maxX);
    QFETCH(Extended, minY);
    QFETCH(Extended, maxY);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, error);
    QFETCH(int, opsDrawn);
    PlotSettings s; // with the default terms and captions, which must not be drawn
    s.MinX = minX, s.MaxX = maxX, s.MinY = minY, s.MaxY = maxY;
    TFormulaEngine engine;
    RecordingCanvas canvas;
    // Stays empty when nothing is raised, which then fails the comparison with the expected text.
    // The canvas is declared outside the try block so that the ops recorded before the error can
    // still be counted.
    QString message;
    try {
        DrawGraph(canvas, s, engine, 96, width, height, 0, 0);
    } catch (const EMathError& e) {
        message = e.what();
    }
    QCOMPARE(message, error);
    QCOMPARE(int(canvas.Ops().size()), opsDrawn);
    QCOMPARE(canvas.Ops()[0].Op, RecordedOp::Kind::Rectangle);

    // Without the axes nothing of the mapping is computed and nothing raises.
    s.ShowAchsen = false;
    // A second canvas keeps the ops of the failed plot out of this check, while the engine is the
    // one that has already been through it.
    RecordingCanvas quiet;
    DrawGraph(quiet, s, engine, 96, width, height, 0, 0);
    QCOMPARE(quiet.Ops().front().Op, RecordedOp::Kind::Rectangle);
}

QTEST_APPLESS_MAIN(TstFrame)
#include "tst_frame.moc"
