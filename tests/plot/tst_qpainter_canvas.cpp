// The image canvas's pixel rules: one-pixel lines paint their start and not
// their end in every direction, boxes fill and outline the right pixels,
// far-off segments draw exactly their visible part, wide pens are round-
// ended strokes, text is transparent; and the plot font's resolution.
#include "formula/formula_engine.h"
#include "plot/draw_graph.h"
#include "plot/plot_fonts.h"
#include "plot/qpainter_canvas.h"
#include "support/recording_canvas.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QtTest>

#include <set>
#include <utility>

using namespace plotwerk;

namespace {

constexpr TColor kRed = 0x0000FF;
constexpr QRgb kRedPixel = 0xFFFF0000;
constexpr QRgb kWhitePixel = 0xFFFFFFFF;

QImage WhiteImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

using Pixels = std::set<std::pair<int, int>>;

Pixels PixelsOf(const QImage& image, QRgb color)
{
    Pixels pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == color)
                pixels.insert({x, y});
    return pixels;
}

Pixels DrawLine(QImage image, int penWidth, QPoint from, QPoint to)
{
    {
        QPainterCanvas canvas(image, 96);
        canvas.SetPenWidth(penWidth);
        canvas.SetPenColor(kRed);
        canvas.MoveTo(from.x(), from.y());
        canvas.LineTo(to.x(), to.y());
    }
    return PixelsOf(image, kRedPixel);
}

Pixels Run(int x0, int y, int x1) // x0..x1 inclusive on row y
{
    Pixels pixels;
    for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
        pixels.insert({x, y});
    return pixels;
}

Pixels Transposed(const Pixels& pixels)
{
    Pixels result;
    for (const auto& [x, y] : pixels)
        result.insert({y, x});
    return result;
}

} // namespace

Q_DECLARE_METATYPE(Pixels)

class TstQPainterCanvas : public QObject {
    Q_OBJECT
private slots:
    void thinLine_data();
    void thinLine();
    void farSegmentMatchesItsVisiblePart();
    void rectangleFillsAndOutlines();
    void widePenIsRoundEnded();
    void textIsTransparentAndOrdered();
    void fontResolves();
    void fontHeight_data();
    void fontHeight();
    void vectorCanvasScalesFontAndClips();
    void emptyImageTakesAPlotQuietly();
    void drawableBounds();
};

void TstQPainterCanvas::thinLine_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<Pixels>("expected");
    QTest::newRow("left to right") << QPoint(2, 5) << QPoint(8, 5) << Run(2, 5, 7);
    QTest::newRow("right to left") << QPoint(8, 5) << QPoint(2, 5) << Run(8, 5, 3);
    QTest::newRow("downwards") << QPoint(5, 2) << QPoint(5, 8) << Transposed(Run(2, 5, 7));
    QTest::newRow("upwards") << QPoint(5, 8) << QPoint(5, 2) << Transposed(Run(8, 5, 3));
    // Bresenham, halves rounded towards the end point.
    QTest::newRow("shallow slope")
        << QPoint(0, 0) << QPoint(6, 3) << Pixels{{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}};
    QTest::newRow("shallow slope backwards")
        << QPoint(6, 3) << QPoint(0, 0) << Pixels{{6, 3}, {5, 2}, {4, 2}, {3, 1}, {2, 1}, {1, 0}};
    QTest::newRow("steep slope") << QPoint(1, 1) << QPoint(3, 7)
                                 << Pixels{{1, 1}, {1, 2}, {2, 3}, {2, 4}, {2, 5}, {3, 6}};
    QTest::newRow("zero length paints nothing") << QPoint(4, 4) << QPoint(4, 4) << Pixels{};
    QTest::newRow("off the surface") << QPoint(-5, -3) << QPoint(-1, 30) << Pixels{};
}

void TstQPainterCanvas::thinLine()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(Pixels, expected);
    QCOMPARE(DrawLine(WhiteImage(10, 10), 1, from, to), expected);
}

void TstQPainterCanvas::farSegmentMatchesItsVisiblePart()
{
    // Vertical from y = -2e9: exactly the column's visible pixels.
    QCOMPARE(DrawLine(WhiteImage(20, 20), 1, {5, -2000000000}, {5, 100}),
             Transposed(Run(0, 5, 19)));
    // Across 4e9 pixels rising 2: the middle of the run lies on row 1.
    QCOMPARE(DrawLine(WhiteImage(20, 20), 1, {-2000000000, 0}, {2000000000, 2}), Run(0, 1, 19));
    // A sloped line on a small image equals the same corner of a big one.
    const QPoint from(-3000, -1000), to(3007, 1002);
    Pixels big =
        DrawLine(WhiteImage(6020, 2010), 1, from + QPoint(3005, 1005), to + QPoint(3005, 1005));
    Pixels corner;
    for (const auto& [x, y] : big)
        if (x >= 3005 && x < 3025 && y >= 1005 && y < 1025)
            corner.insert({x - 3005, y - 1005});
    QVERIFY(!corner.empty());
    QCOMPARE(DrawLine(WhiteImage(20, 20), 1, from, to), corner);
    // Wide pens clip too: a stroke from far above covers its visible rows.
    const Pixels wide = DrawLine(WhiteImage(20, 20), 3, {10, -2000000000}, {10, 2000000000});
    QCOMPARE(wide.size(), size_t(60));
    QVERIFY(wide.count({9, 0}) && wide.count({11, 19}) && !wide.count({12, 5}));
}

void TstQPainterCanvas::rectangleFillsAndOutlines()
{
    QImage image = WhiteImage(10, 12);
    {
        QPainterCanvas canvas(image, 96);
        canvas.SetPenColor(kRed);
        canvas.SetBrushColor(0x00FF00);
        canvas.Rectangle(2, 3, 7, 9);
    }
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool inside = x >= 2 && x <= 6 && y >= 3 && y <= 8;
            const bool edge = inside && (x == 2 || x == 6 || y == 3 || y == 8);
            const QRgb expected = edge ? kRedPixel : inside ? 0xFF00FF00 : kWhitePixel;
            QVERIFY2(image.pixel(x, y) == expected, qPrintable(QString("%1,%2").arg(x).arg(y)));
        }
}

void TstQPainterCanvas::widePenIsRoundEnded()
{
    // Width 3 from (5,10) to (15,10): rows 9..11, and both ends get caps
    // reaching 1.5 pixels beyond them.
    const Pixels pixels = DrawLine(WhiteImage(30, 30), 3, {5, 10}, {15, 10});
    Pixels rows;
    for (const auto& [x, y] : pixels)
        rows.insert({0, y});
    QCOMPARE(rows, (Pixels{{0, 9}, {0, 10}, {0, 11}}));
    QVERIFY(pixels.count({4, 10}) && pixels.count({16, 10}));
    QVERIFY(!pixels.count({3, 10}) && !pixels.count({17, 10}));
    // Even widths cover exactly that many rows too.
    Pixels evenRows;
    for (const auto& [x, y] : DrawLine(WhiteImage(30, 30), 4, {5, 10}, {15, 10}))
        evenRows.insert({0, y});
    QCOMPARE(evenRows.size(), size_t(4));
}

void TstQPainterCanvas::textIsTransparentAndOrdered()
{
    QImage image = WhiteImage(60, 30);
    {
        QPainterCanvas canvas(image, 96);
        canvas.AssignFont(PlotFont{});
        canvas.SetBrushColor(0x00FF00);
        canvas.SetTransparentText();
        canvas.SetFontColor(clBlack);
        canvas.TextOut(2, 2, "MW");
        // A line drawn after the text lies over it.
        canvas.SetPenColor(kRed);
        canvas.MoveTo(0, 8);
        canvas.LineTo(60, 8);
    }
    QVERIFY(PixelsOf(image, 0xFF00FF00).empty());  // no cell background
    QVERIFY(!PixelsOf(image, 0xFF000000).empty()); // glyphs
    QCOMPARE(PixelsOf(image, kRedPixel), Run(0, 8, 59));

    QImage opaque = WhiteImage(60, 30);
    {
        QPainterCanvas canvas(opaque, 96);
        canvas.SetBrushColor(0x00FF00);
        canvas.TextOut(2, 2, "MW");
    }
    QVERIFY(!PixelsOf(opaque, 0xFF00FF00).empty());
}

void TstQPainterCanvas::fontResolves()
{
    // Another fallback face would change every text width of the plot.
    const QFont font = ToQFont(PlotFont{}, 11);
    QCOMPARE(QFontInfo(font).family(), QString("Liberation Mono"));
    QVERIFY(QFontInfo(font).bold());
    QCOMPARE(QFontInfo(font).pixelSize(), 11);
}

void TstQPainterCanvas::fontHeight_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("screenDpi");
    QTest::addColumn<int>("deviceDpiY");
    QTest::addColumn<int>("expected");
    QTest::newRow("screen keeps the pixels") << -11 << 96 << 96 << 11;
    QTest::newRow("screen, no point rounding") << -10 << 96 << 96 << 10;
    QTest::newRow("8 points at 600 dpi") << -11 << 96 << 600 << 67;
    QTest::newRow("7.5 points round to 8") << -10 << 96 << 600 << 67;
    QTest::newRow("12 points at 300 dpi") << -16 << 96 << 300 << 50;
    QTest::newRow("120 dpi screen") << -20 << 120 << 600 << 100;
}

void TstQPainterCanvas::fontHeight()
{
    QFETCH(int, height);
    QFETCH(int, screenDpi);
    QFETCH(int, deviceDpiY);
    QFETCH(int, expected);
    PlotFont font;
    font.Height = height;
    QCOMPARE(DeviceCharacterHeight(font, screenDpi, deviceDpiY), expected);
}

void TstQPainterCanvas::vectorCanvasScalesFontAndClips()
{
    QImage image = WhiteImage(40, 40);
    QPainter painter(&image);
    {
        QPainterCanvas canvas(painter, 96, 600);
        canvas.AssignFont(PlotFont{});
        QCOMPARE(canvas.CurrentQFont().pixelSize(), 67);
        canvas.SetPenColor(kRed);
        canvas.MoveTo(20, -2000000000);
        canvas.LineTo(20, 2000000000);
    }
    painter.end();
    QCOMPARE(PixelsOf(image, kRedPixel), Transposed(Run(0, 20, 39)));
}

void TstQPainterCanvas::emptyImageTakesAPlotQuietly()
{
    // A plot area of no size still gets a whole DrawGraph call, and a
    // painter on an empty image would only complain.
    QTest::failOnWarning(QRegularExpression(".*"));
    QImage image;
    QPainterCanvas canvas(image, 96);
    TFormulaEngine engine;
    DrawGraph(canvas, PlotSettings{}, engine, 96, 0, 0, 0, 0);
    QVERIFY(canvas.TextWidth("10") > 0);
}

// The surface in the coordinates DrawGraph draws in: the image, or the
// painter's device through its transformation, widened to whole pixels.
void TstQPainterCanvas::drawableBounds()
{
    const auto asList = [](std::optional<SurfaceBounds> b) {
        return b ? QList<int>{b->Left, b->Top, b->Right, b->Bottom} : QList<int>{};
    };
    QImage image = WhiteImage(30, 20);
    QCOMPARE(asList(QPainterCanvas(image, 96).DrawableBounds()), (QList<int>{0, 0, 30, 20}));
    QImage empty;
    QCOMPARE(asList(QPainterCanvas(empty, 96).DrawableBounds()), (QList<int>{0, 0, 0, 0}));
    {
        QPainter painter(&image);
        painter.translate(10, 5);
        painter.scale(2, 2);
        // x from (0 - 10) / 2 to (30 - 10) / 2, y from -2.5 to 7.5.
        QCOMPARE(asList(QPainterCanvas(painter, 96, 96).DrawableBounds()),
                 (QList<int>{-5, -3, 10, 8}));
    }
    RecordingCanvas recording;
    QVERIFY(!recording.DrawableBounds());
    recording.SetDrawableBounds(SurfaceBounds{1, 2, 3, 4});
    QCOMPARE(asList(recording.DrawableBounds()), (QList<int>{1, 2, 3, 4}));
}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    TstQPainterCanvas test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_qpainter_canvas.moc"
