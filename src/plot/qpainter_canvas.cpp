// The canvas that draws through QPainter.
#include "plot/qpainter_canvas.h"

#include "plot/clip_segment.h"
#include "plot/plot_fonts.h"

#include <QPaintDevice>
#include <QPen>

#include <algorithm>
#include <climits>
#include <cmath>

namespace plotwerk {

namespace {

// Draws a plot either straight into image memory, with the painter used only for text, or wholly
// through a painter, depending on the constructor. On a vector surface, LineTo and Rectangle pass
// their lines to VectorLine, which gathers connected ones in FRun until FlushRun draws them. Fills
// and texts flush that run first to keep the drawing order, and the destructor flushes what
// remains, so a painter passed in must outlive the canvas.
QColor ToQColor(TColor c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

// Packs the colour as 0xAARRGGBB with full alpha, so pure red becomes 0xFFFF0000. Being opaque,
// the word is the same with or without premultiplied alpha, which lets one value serve all formats
// IsDirectFormat accepts.
std::uint32_t ToPixel(TColor c)
{
    return 0xFF000000u | std::uint32_t(RedOf(c)) << 16 | std::uint32_t(GreenOf(c)) << 8 |
           std::uint32_t(BlueOf(c));
}

bool IsDirectFormat(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

} // namespace

QPainterCanvas::QPainterCanvas(QImage& image, int screenDpi)
    : QPainterCanvas(image, screenDpi, 0, image.height())
{ }

QPainterCanvas::QPainterCanvas(QImage& image, int screenDpi, int rowBegin, int rowEnd)
    : FRaster(true), FScreenDpi(screenDpi), FDeviceDpiY(screenDpi)
{
    // This replaces the caller's own image, so its format and pixel buffer may differ after
    // construction.
    if (!IsDirectFormat(image.format()))
        image = image.convertToFormat(QImage::Format_RGB32);
    // An empty image has nothing to paint on and no painter.
    if (!image.isNull()) {
        FOwnPainter = std::make_unique<QPainter>(&image);
        FPainter = FOwnPainter.get();
    }
    // Taken after the painter has begun, so both write the same buffer.
    FSurface.Bits = reinterpret_cast<std::uint32_t*>(image.bits());
    FSurface.Stride = image.bytesPerLine() / 4;
    FSurface.Width = image.width();
    FSurface.Height = image.height();
    FSurface.RowBegin = std::clamp(rowBegin, 0, image.height());
    // The end is clamped from RowBegin upwards, so reversed rows give an empty window: 40 to 20 in
    // an image 100 high becomes 40 to 40.
    FSurface.RowEnd = std::clamp(rowEnd, FSurface.RowBegin, image.height());
    const QRect rows(0, FSurface.RowBegin, image.width(), FSurface.RowEnd - FSurface.RowBegin);
    FBounds = rows;
    // The clip holds texts to the window; lines and boxes bypass the painter and are held there by
    // FSurface's rows.
    if (FPainter && rows != image.rect())
        FPainter->setClipRect(rows);
    ApplyFont();
}

QPainterCanvas::QPainterCanvas(QPainter& painter, int screenDpi, int deviceDpiY)
    : FPainter(&painter), FScreenDpi(screenDpi), FDeviceDpiY(deviceDpiY)
{
    // Paired with the restore in the destructor, so the caller gets its painter state back.
    FPainter->save();
    FPainter->setRenderHint(QPainter::Antialiasing, false);
    const QPaintDevice* device = FPainter->device();
    const QRectF deviceRect(0, 0, device ? device->width() : 0, device ? device->height() : 0);
    // The device rectangle is mapped back into logical coordinates: under a scale of 2, a device
    // 1000 wide gives bounds 500 wide. This happens once, so a transform changed later is not
    // taken into account.
    FBounds = FPainter->combinedTransform().inverted().mapRect(deviceRect);
    ApplyFont();
}

QPainterCanvas::~QPainterCanvas()
{
    if (!FRaster) {
        // Pending lines must be drawn before the restore, while the painter still has the state
        // they were meant for.
        FlushRun();
        FPainter->restore();
    }
}

void QPainterCanvas::SetPenWidth(int width) { FPenWidth = width < 1 ? 1 : width; }

void QPainterCanvas::AssignFont(const PlotFont& font)
{
    FFont = font;
    ApplyFont();
}

// Rebuilds the toolkit font and its metrics together, so that measured texts match drawn ones. A
// change of font colour alone does not need this, as TextOut reads the colour on each call.
void QPainterCanvas::ApplyFont()
{
    FQFont = ToQFont(FFont, DeviceCharacterHeight(FFont, FScreenDpi, FDeviceDpiY));
    if (FPainter) {
        FPainter->setFont(FQFont);
        FMetrics.emplace(FQFont, FPainter->device());
    } else {
        FMetrics.emplace(FQFont);
    }
}

void QPainterCanvas::Rectangle(int left, int top, int right, int bottom)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    if (left == right || top == bottom)
        return;
    // The outline runs along the box's edge pixels: right - 1 and bottom - 1.
    const int r = right - 1, b = bottom - 1;
    if (FRaster) {
        FillBox(FSurface, left, top, right, bottom, ToPixel(FBrushColor));
        const std::uint32_t pen = ToPixel(FPenColor);
        if (FPenWidth == 1) {
            // The four sides are one-pixel strips rather than thin lines, which would leave out
            // their end points. With left 10 and right 20, the right-hand strip is column 19.
            FillBox(FSurface, left, top, right, std::int64_t(top) + 1, pen);
            FillBox(FSurface, left, b, right, bottom, pen);
            FillBox(FSurface, left, top, std::int64_t(left) + 1, bottom, pen);
            FillBox(FSurface, r, top, right, bottom, pen);
        } else {
            RasterWideLine(FSurface, left, top, r, top, FPenWidth, pen);
            RasterWideLine(FSurface, r, top, r, b, FPenWidth, pen);
            RasterWideLine(FSurface, r, b, left, b, FPenWidth, pen);
            RasterWideLine(FSurface, left, b, left, top, FPenWidth, pen);
        }
        return;
    }
    const QRectF fill = QRectF(QPointF(left, top), QPointF(right, bottom))
                            .intersected(FBounds.adjusted(-1, -1, 1, 1));
    // Lines gathered earlier have to reach the painter before the fill, or they would end up on
    // top of it.
    FlushRun();
    if (!fill.isEmpty())
        FPainter->fillRect(fill, ToQColor(FBrushColor));
    VectorLine(left, top, r, top);
    VectorLine(r, top, r, b);
    VectorLine(r, b, left, b);
    VectorLine(left, b, left, top);
}

void QPainterCanvas::MoveTo(int x, int y)
{
    FX = x;
    FY = y;
}

void QPainterCanvas::LineTo(int x, int y)
{
    const int x0 = FX, y0 = FY;
    // The position moves before any early return, so the next line starts from here even when this
    // one paints nothing.
    FX = x;
    FY = y;
    if (x0 == x && y0 == y)
        return;
    if (!FRaster) {
        VectorLine(x0, y0, x, y);
        return;
    }
    // A stroke reaches no further than its pen's width beyond its ends'
    // rows; one that misses the rows drawn on is left out before any work.
    const std::int64_t reach = std::int64_t(FPenWidth) + 1;
    if (std::int64_t(std::max(y0, y)) + reach < FSurface.RowBegin ||
        std::int64_t(std::min(y0, y)) - reach >= FSurface.RowEnd)
        return;
    if (FPenWidth == 1)
        RasterThinLine(FSurface, x0, y0, x, y, ToPixel(FPenColor));
    else
        RasterWideLine(FSurface, x0, y0, x, y, FPenWidth, ToPixel(FPenColor));
}

void QPainterCanvas::VectorLine(double x0, double y0, double x1, double y1)
{
    // Clipped here, allowing for the pen, so that far-off coordinates never
    // reach the painter's own arithmetic.
    const double margin = FPenWidth + 1.0;
    const QRectF box = FBounds.adjusted(-margin, -margin, margin, margin);
    if (!ClipSegment(x0, y0, x1, y1, box.left(), box.top(), box.right(), box.bottom()))
        return;
    QPen pen(ToQColor(FPenColor));
    pen.setWidth(FPenWidth);
    // A one-pixel line runs from the start pixel's centre to the end pixel's;
    // wider ones are the ordinary round-ended pen on the pixel grid.
    const double shift = FPenWidth == 1 ? 0.5 : 0.0;
    pen.setCapStyle(FPenWidth == 1 ? Qt::FlatCap : Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    const QPointF from(x0 + shift, y0 + shift), to(x1 + shift, y1 + shift);
    if (!FRun.isEmpty() && FRun.last() == from && pen == FRunPen) {
        FRun.append(to);
        return;
    }
    FlushRun();
    FRunPen = pen;
    FRun = {from, to};
}

void QPainterCanvas::FlushRun()
{
    if (FRun.isEmpty())
        return;
    // Uses the pen stored with the run, since the canvas's pen colour or width may have changed
    // since the lines were gathered.
    FPainter->setPen(FRunPen);
    if (FRun.size() == 2)
        FPainter->drawLine(FRun[0], FRun[1]);
    else
        FPainter->drawPolyline(FRun);
    FRun.clear();
}

void QPainterCanvas::TextOut(int x, int y, const std::string& text)
{
    if (!FPainter)
        return;
    FlushRun();
    const QString string = QString::fromUtf8(text.data(), qsizetype(text.size()));
    const double width = FMetrics->horizontalAdvance(string);
    const double height = FMetrics->height();
    // Texts wholly off the surface are skipped; the margin allows for
    // overhanging glyphs.
    const double margin = height;
    if (x - margin > FBounds.right() || y - margin > FBounds.bottom() ||
        x + width + margin < FBounds.left() || y + height + margin < FBounds.top())
        return;
    if (!FTransparentText)
        FPainter->fillRect(QRectF(x, y, width, height), ToQColor(FBrushColor));
    FPainter->setPen(ToQColor(FFont.Color));
    // y is the top of the text but drawText expects the baseline, so the ascent is added: y 100
    // with an ascent of 9 draws at 109.
    FPainter->drawText(QPointF(x, y + FMetrics->ascent()), string);
}

int QPainterCanvas::TextWidth(const std::string& text)
{
    return FMetrics->horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

int QPainterCanvas::TextHeight(const std::string&) { return FMetrics->height(); }

// On a raster surface these are the bounds of the row window, not of the whole image, so callers
// can skip whatever misses the window.
std::optional<SurfaceBounds> QPainterCanvas::DrawableBounds() const
{
    // Widened to whole pixels and saturated; an extent that is not a number
    // cannot bound anything.
    const double edges[] = {std::floor(FBounds.left()), std::floor(FBounds.top()),
                            std::ceil(FBounds.right()), std::ceil(FBounds.bottom())};
    int pixels[4];
    for (int i = 0; i < 4; ++i) {
        // Tested first because clamp would let NaN through to the integer cast.
        if (std::isnan(edges[i]))
            return std::nullopt;
        // Edges 0.4 and 99.2 arrive here as 0 and 100; clamping keeps the cast within int.
        pixels[i] = static_cast<int>(std::clamp(edges[i], double(INT_MIN), double(INT_MAX)));
    }
    return SurfaceBounds{pixels[0], pixels[1], pixels[2], pixels[3]};
}

} // namespace plotwerk
