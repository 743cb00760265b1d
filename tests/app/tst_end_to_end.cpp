// The whole program on a real X server: start it under a private Xvfb, type
// a formula with real key events and find the curve on the screen.
#include "x_session.h"

#include <QImage>
#include <QTest>

using plotwerk::test::Child;
using plotwerk::test::XSession;

namespace {

bool IsBlack(QRgb c) { return qRed(c) < 40 && qGreen(c) < 40 && qBlue(c) < 40; }

// Rows holding a black horizontal run of at least minRun pixels.
std::vector<int> LongBlackRows(const QImage& image, int minRun)
{
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0, best = 0;
        for (int x = 0; x < image.width(); ++x) {
            run = IsBlack(image.pixel(x, y)) ? run + 1 : 0;
            best = std::max(best, run);
        }
        if (best >= minRun)
            rows.push_back(y);
    }
    return rows;
}

} // namespace

class TstEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void typedFormulaAppearsOnScreen();
};

void TstEndToEnd::typedFormulaAppearsOnScreen()
{
    const QString program = qEnvironmentVariable("PLOTWERK_EXECUTABLE");
    QVERIFY2(QFile::exists(program), "PLOTWERK_EXECUTABLE must name the built program");
    const QString missing = XSession::MissingTools({"Xvfb", "xdotool", "import"});
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    XSession x;
    QVERIFY2(x.Running(), "Xvfb did not start");

    Child plotwerk(program, {}, x.Env());
    const QString window = x.WaitForWindow("Vantlo Plotwerk", 20000);
    QVERIFY2(!window.isEmpty(), "the main window did not appear");

    const QString geometry = x.Tool("xdotool", {"getwindowgeometry", "--shell", window});
    int wx = 0, wy = 0, ww = 0, wh = 0;
    for (const QString& line : geometry.split('\n')) {
        const int value = line.section('=', 1).toInt();
        if (line.startsWith("X="))
            wx = value;
        else if (line.startsWith("Y="))
            wy = value;
        else if (line.startsWith("WIDTH="))
            ww = value;
        else if (line.startsWith("HEIGHT="))
            wh = value;
    }
    QVERIFY(ww >= 870 && wh >= 640);
    const auto shot = [&](const QString& file) {
        x.Tool("import", {"-display", x.Display(), "-window", "root", x.WorkPath(file)});
        // The window alone: the bare root window around it is black.
        const QImage screen(x.WorkPath(file));
        return screen.copy(wx, wy, ww, wh).convertToFormat(QImage::Format_RGB32);
    };
    // Shots until two in a row agree and show that many long black lines.
    const auto settled = [&](const QString& file, std::size_t lines, QImage& image) {
        return plotwerk::test::WaitFor(
            [&] {
                const QImage previous = image;
                image = shot(file);
                return !image.isNull() && image == previous &&
                       LongBlackRows(image, 400).size() == lines;
            },
            20000);
    };
    // The first paint fits the paint box, then draws: the plot is there
    // once the x axis shows and the picture holds still.
    QImage before;
    QVERIFY2(settled("before.png", 1, before), "the plot did not appear");

    // Focus the first term field by a click (there is no window manager),
    // replace its text by a constant and let the program redraw.
    x.Tool("xdotool",
           {"mousemove", QString::number(wx + 100), QString::number(wy + 51), "click", "1"});
    QVERIFY2(plotwerk::test::WaitFor(
                 [&] { return x.Tool("xdotool", {"getwindowfocus"}).trimmed() == window; }),
             "the click did not focus the window");
    x.Tool("xdotool", {"key", "ctrl+a"});
    x.Tool("xdotool", {"type", "--delay", "50", "5"});
    QImage after;
    QVERIFY2(settled("after.png", 2, after), "the curve y = 5 did not appear");

    // Before, the x axis is the only long black line; after, the curve y = 5
    // runs above it, halfway between the axis and the plot's top edge.
    const std::vector<int> axisRows = LongBlackRows(before, 400);
    QCOMPARE(axisRows.size(), std::size_t(1));
    const int axis = axisRows[0];
    std::vector<int> rows = LongBlackRows(after, 400);
    QCOMPARE(rows.size(), std::size_t(2));
    QCOMPARE(rows[1], axis);
    const int curve = rows[0];

    // The plot's top edge: going up from the axis in a column right of the
    // captions, the first pixel that is no colour of the plot (background,
    // grid, axes and the three curves).
    const int column = 600;
    const auto inPlot = [&](int y) {
        const QRgb c = before.pixel(column, y);
        return IsBlack(c) || c == qRgb(255, 255, 255) || c == qRgb(0xC0, 0xC0, 0xC0) ||
               c == qRgb(0, 0, 255) || c == qRgb(255, 0, 0);
    };
    int top = axis;
    while (top > 0 && inPlot(top - 1))
        --top;
    const int height = 2 * (axis - top); // the axis lies at half the height
    const int expected = top + 5 * height / 20;
    QVERIFY2(std::abs(curve - expected) <= 2,
             qPrintable(QString("curve at %1, expected %2 (top %3, axis %4)")
                            .arg(curve)
                            .arg(expected)
                            .arg(top)
                            .arg(axis)));
    QVERIFY(IsBlack(after.pixel(column, curve)));
    QVERIFY(!IsBlack(before.pixel(column, curve)));
}

QTEST_GUILESS_MAIN(TstEndToEnd)
#include "tst_end_to_end.moc"
