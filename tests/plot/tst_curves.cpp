// DrawGraph's curves and term captions on the recording canvas, with the
// real formula engine. Most cases plot on a 20 x 20 rectangle with the
// default ranges, where a column c has x = c - 10 and a value y has row
// trunc(10 - y).
#include "formula/formula_engine.h"
#include "plot/draw_graph.h"
#include "plot_test_support.h"
#include "support/recording_canvas.h"

#include <QtTest>

#include <functional>

using namespace plotwerk;

namespace {

// Curves only, term 1 (black) as given.
PlotSettings CurveSettings(const std::string& term)
{
    // With the axes off, a black line can only come from the first term, since the axes and their
    // marks are drawn in black as well. It also lets a case use equal range ends, which raise an
    // error while the axes are drawn.
    PlotSettings s;
    s.Terms = {term, "", ""};
    s.ShowAchsen = false;
    s.DrawTermsCheck = false;
    return s;
}

QStringList CurveLines(const std::vector<RecordedOp>& ops, TColor color)
{
    // The text form is the one Joined produces, so the two lists compare directly, segment by
    // segment and in drawing order.
    QStringList lines;
    for (const RecordedOp& op : ops)
        if (op.Op == RecordedOp::Kind::Line && op.PenColor == color)
            lines << QString("%1,%2-%3,%4").arg(op.X1).arg(op.Y1).arg(op.X2).arg(op.Y2);
    return lines;
}

// Segments joining consecutive columns from `firstColumn` on, with the rows
// of those columns given in order.
QStringList Joined(int firstColumn, std::initializer_list<int> rows, int left = 0, int top = 0)
{
    // N rows give N - 1 segments, so a single row gives an empty list. Joined(10, {10, 9, 8})
    // yields 10,10-11,9 and 11,9-12,8; left and top are added to both ends of a segment.
    QStringList lines;
    const std::vector<int> r(rows);
    for (size_t i = 1; i < r.size(); ++i) {
        const int c = firstColumn + int(i);
        lines << QString("%1,%2-%3,%4")
                     .arg(left + c - 1)
                     .arg(top + r[i - 1])
                     .arg(left + c)
                     .arg(top + r[i]);
    }
    return lines;
}

// Takes lines, texts and rectangles alike, so that two whole plots can be compared op by op in
// drawing order.
QStringList Described(const std::vector<RecordedOp>& ops)
{
    QStringList described;
    for (const RecordedOp& op : ops)
        described << QString::fromStdString(op.ToString());
    return described;
}

// The colour is padded to six hex digits, so that 0x00FF00 reads 00ff00 and not ff00.
QStringList Texts(const std::vector<RecordedOp>& ops)
{
    QStringList texts;
    for (const RecordedOp& op : ops)
        if (op.Op == RecordedOp::Kind::Text)
            texts << QString("%1@%2,%3 %4")
                         .arg(QString::fromStdString(op.Text))
                         .arg(op.X1)
                         .arg(op.Y1)
                         .arg(op.Font.Color, 6, 16, QChar('0'));
    return texts;
}

} // namespace

// Qt Test runs each slot ending in _data first and then calls the slot of the same name once per
// row. Every plot here gets a new engine and a new canvas, so no formula or recorded op carries
// over from one row to the next.
class TstCurves : public QObject {
    Q_OBJECT
private slots:
    void curve_data();
    void curve();
    void brokenFormulaDrawsAsAnEmptyField_data();
    void brokenFormulaDrawsAsAnEmptyField();
    void captions_data();
    void captions();
    void variablesAndPenWidth();
};

void TstCurves::curve_data()
{
    // A row holds only a position in the `cases` list of curve(). Names here and entries there
    // must keep the same order, or a failure is reported under the wrong name.
    QTest::addColumn<int>("index");
    QTest::newRow("abs(x): a V through the origin") << 0;
    QTest::newRow("sqrt(x): starts at the first column with x >= 0") << 1;
    QTest::newRow("1/x: a failed column shoots up to the row of 1e8") << 2;
    QTest::newRow("1/x on a tall plot: the failed row saturates above") << 3;
    QTest::newRow("fails everywhere: nothing") << 4;
    QTest::newRow("syntax error: nothing") << 5;
    QTest::newRow("parenthesis never closed: nothing") << 6;
    QTest::newRow("closing parenthesis too many: nothing") << 7;
    QTest::newRow("x ends equal without axes: horizontal line") << 8;
    QTest::newRow("Width 1: no segment") << 9;
    QTest::newRow("pi is the variable pi") << 10;
    QTest::newRow("y ends equal without axes: no curve") << 11;
    QTest::newRow("columns sample minx up to one column short of MaxX") << 12;
    QTest::newRow("Left and Top move the curve") << 13;
}

void TstCurves::curve()
{
    QFETCH(int, index);
    struct Case {
        std::string Term;
        std::function<void(PlotSettings&)> Change;
        int Width = 20, Height = 20, Left = 0, Top = 0;
        QStringList Expected;
    };
    const auto same = [](PlotSettings&) {};
    // In the 1/x case column 9 has x = -1 and row 11, while column 10 has x = 0, where the
    // division fails. That column counts as y = 1e8, so its row is 10 - 100000000 = -99999990. In
    // the sqrt(x) case the failing columns 0 to 9 leave no segment at all, and the curve begins at
    // column 10.
    const std::vector<Case> cases{
        {"abs(x)", same, 20, 20, 0, 0,
         Joined(0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1})},
        {"sqrt(x)", same, 20, 20, 0, 0, Joined(10, {10, 9, 8, 8, 8, 7, 7, 7, 7, 7})},
        {"1/x", same, 20, 20, 0, 0,
         Joined(0, {10, 10, 10, 10, 10, 10, 10, 10, 10, 11, -99999990, 9, 9, 9, 9, 9, 9, 9, 9, 9})},
        {"1/x",
         [](PlotSettings& s) {
             // Two columns, x = -1 and x = 0, at 500 / 20 = 25 pixels per unit. The first gives
             // row 25 * (10 + 1) = 275; the failed one would give 250 - 2.5e9, below the range of
             // int, and stops at INT32_MIN.
             s.MinX = -1;
             s.MaxX = 1;
         },
         2, 500, 0, 0, Joined(0, {275, INT32_MIN})},
        {"sqrt(0-1-x*x)", same, 20, 20, 0, 0, {}},
        {"x+*", same, 20, 20, 0, 0, {}},
        {"(x", same, 5, 20, 0, 0, {}},
        {"x)", same, 5, 20, 0, 0, {}},
        {"x",
         [](PlotSettings& s) {
             // With no width to the range each of the four columns samples x = 3, which gives row
             // 10 - 3 = 7 and three level segments.
             s.MinX = 3;
             s.MaxX = 3;
         },
         4, 20, 0, 0, Joined(0, {7, 7, 7, 7})},
        {"x", same, 1, 20, 0, 0, {}},
        {"pi", same, 3, 20, 0, 0, Joined(0, {6, 6, 6})},
        {"x",
         [](PlotSettings& s) {
             // No row can be computed from an empty y range, so the curve is left out; nothing is
             // raised because the axes are off.
             s.MinY = 4;
             s.MaxY = 4;
         },
         20,
         20,
         0,
         0,
         {}},
        {"x",
         [](PlotSettings& s) {
             // The four columns sample 0, 0.25, 0.5 and 0.75, so the rows run 100, 75, 50, 25. Row
             // 0, where x = 1 would lie, is not reached.
             s.MinX = 0;
             s.MaxX = 1;
             s.MinY = 0;
             s.MaxY = 1;
         },
         4, 100, 0, 0, Joined(0, {100, 75, 50, 25})},
        {"abs(x)",
         [](PlotSettings& s) {
             // One pixel per unit: x runs -2, -1, 0, 1 and the rows 8, 9, 10, 9. Left 7 and Top 3
             // then shift them, so the first segment is 7,11-8,12.
             s.MinX = -2;
             s.MaxX = 2;
         },
         4, 20, 7, 3, Joined(0, {8, 9, 10, 9}, 7, 3)},
    };
    // at() throws when a row has no matching entry, instead of reading past the end of the list.
    const Case& c = cases.at(size_t(index));
    PlotSettings s = CurveSettings(c.Term);
    c.Change(s);
    TFormulaEngine engine;
    RecordingCanvas canvas;
    DrawGraph(canvas, s, engine, 96, c.Width, c.Height, c.Left, c.Top);
    QCOMPARE(CurveLines(canvas.Ops(), clBlack), c.Expected);
}

void TstCurves::brokenFormulaDrawsAsAnEmptyField_data()
{
    QTest::addColumn<QString>("term");
    QTest::newRow("sin(x") << "sin(x";
    QTest::newRow("(x") << "(x";
    QTest::newRow("x)") << "x)";
    QTest::newRow("unknown name") << "2*y";
    QTest::newRow("syntax error") << "x+*";
    QTest::newRow("blanks only") << "   ";
}

// Everything drawn, frame and grid included, is what the same plot with
// that field empty draws: not a stroke more in any colour.
void TstCurves::brokenFormulaDrawsAsAnEmptyField()
{
    QFETCH(QString, term);
    // Valid terms stand before and after the field under test, so a broken field that disturbed
    // its neighbours or their colours would show too.
    const auto draw = [](const std::string& second) {
        PlotSettings s;
        s.Terms = {"x*x", second, "abs(x)"};
        s.DrawTermsCheck = false;
        TFormulaEngine engine;
        RecordingCanvas canvas;
        DrawGraph(canvas, s, engine, 96, 200, 150, 0, 0);
        return canvas.Ops();
    };
    const std::vector<RecordedOp> broken = draw(term.toStdString());
    const std::vector<RecordedOp> empty = draw("");
    // Makes sure that the reference plot holds a real curve, since two blank plots would also
    // compare equal. The black axes and marks come to 42 lines, so more than 100 can't be reached
    // without the first term.
    QVERIFY(CurveLines(empty, PlotSettings{}.CurveColors[0]).size() > 100);
    QCOMPARE(CurveLines(broken, PlotSettings{}.CurveColors[1]), QStringList());
    QCOMPARE(Described(broken), Described(empty));
}

void TstCurves::captions_data()
{
    // As in curve_data, the index must follow the order of the `cases` list in captions().
    QTest::addColumn<int>("index");
    QTest::newRow("three terms, one line each") << 0;
    QTest::newRow("empty second term: third moves up") << 1;
    QTest::newRow("Left and Top do not move captions") << 2;
    QTest::newRow("unchecked: no captions") << 3;
    QTest::newRow("syntax error still captioned") << 4;
}

void TstCurves::captions()
{
    QFETCH(int, index);
    struct Case {
        std::array<std::string, 3> Terms;
        bool Draw;
        int Left, Top;
        QStringList Expected;
    };
    // Captions start at 10,10 and each further one is 13 pixels lower. An empty field takes up no
    // line: with the second term empty the third sits at row 23, not 36.
    const std::vector<Case> cases{
        {{"a", "b", "c"},
         true,
         0,
         0,
         {"y = a@10,10 00ff00", "y = b@10,23 00ff00", "y = c@10,36 00ff00"}},
        {{"sin(x)", "", "x*x"}, true, 0, 0, {"y = sin(x)@10,10 00ff00", "y = x*x@10,23 00ff00"}},
        {{"x", "", ""}, true, 100, 200, {"y = x@10,10 00ff00"}},
        {{"x", "x", "x"}, false, 0, 0, {}},
        {{"", "x+*", ""}, true, 0, 0, {"y = x+*@10,10 00ff00"}},
    };
    const Case& c = cases.at(size_t(index));
    PlotSettings s;
    s.Terms = c.Terms;
    // Value texts of the axes would otherwise be recorded among the captions.
    s.ShowAchsen = false;
    s.DrawTermsCheck = c.Draw;
    s.AxesColor = 0x00FF00;
    TFormulaEngine engine;
    RecordingCanvas canvas;
    DrawGraph(canvas, s, engine, 96, 20, 20, c.Left, c.Top);
    QCOMPARE(Texts(canvas.Ops()), c.Expected);
    // Captions come last, over everything else.
    if (!c.Expected.isEmpty())
        QCOMPARE(canvas.Ops().back().Op, RecordedOp::Kind::Text);
}

void TstCurves::variablesAndPenWidth()
{
    TFormulaEngine engine;
    // Names left over from earlier use, with x not in first place: DrawGraph has to replace the
    // whole list by its own two variables, not add to it.
    engine.Variables() = {"a", "x", "b"};
    PlotSettings s; // default terms and frame
    RecordingCanvas canvas(96, 600);
    DrawGraph(canvas, s, engine, 600, 200, 200, 0, 0);
    QCOMPARE(engine.Variables(), (std::vector<std::string>{"x", "pi"}));

    int black = 0, blue = 0, red = 0;
    for (const RecordedOp& op : canvas.Ops()) {
        if (op.Op != RecordedOp::Kind::Line)
            continue;
        // 0.5 mm at 600 dpi is 11.8 pixels, truncated to 11. Texts are skipped above, and so is
        // the background rectangle.
        QCOMPARE(op.PenWidth, 11);
        black += op.PenColor == clBlack;
        blue += op.PenColor == clBlue;
        red += op.PenColor == clRed;
    }
    // 199 segments each; sqrt(x) starts at column 100, where x = 0; black
    // also counts the axes and the 40 marks.
    QCOMPARE(red, 199);
    // At 10 pixels per unit columns 100 to 199 hold 100 points, which 99 segments join.
    QCOMPARE(blue, 99);
    QCOMPARE(black, 199 + 2 + 40);
    // The default font prints 67 pixels high at 600 dpi.
    QCOMPARE(canvas.Ops().back().FontPixels, 67);
}

QTEST_APPLESS_MAIN(TstCurves)
#include "tst_curves.moc"
