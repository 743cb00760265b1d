// Row copies of an opaque image onto a raster painter's target.
#include "plot/banded_copy.h"

#include "plot/raster_target.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <cstring>
#include <functional>
#include <vector>

namespace plotwerk {

namespace {

// An opaque 32-bit pixel reads the same in these layouts: RGB32 keeps
// 0xff in the alpha byte, and a fully opaque pixel is its own
// premultiplied form.
bool SameOpaquePixels(QImage::Format source, QImage::Format target)
{
    if (source != QImage::Format_RGB32)
        return false;
    return target == QImage::Format_RGB32 || target == QImage::Format_ARGB32 ||
           target == QImage::Format_ARGB32_Premultiplied;
}

// The rows of one half of each rectangle, from the image placed at `at`.
struct RowCopy {
    uchar* Target;
    qsizetype TargetStride;
    const QImage& Image;
    QPoint At;
    const std::vector<QRect>& Rects;

    void operator()(int half) const
    {
        constexpr int kBytesPerPixel = 4;
        for (const QRect& rect : Rects) {
            const int split = rect.top() + rect.height() / 2;
            const int first = half == 0 ? rect.top() : split;
            const int end = half == 0 ? split : rect.bottom() + 1;
            for (int y = first; y < end; ++y)
                std::memcpy(Target + y * TargetStride + rect.left() * kBytesPerPixel,
                            Image.constScanLine(y - At.y()) +
                                (rect.left() - At.x()) * kBytesPerPixel,
                            std::size_t(rect.width()) * kBytesPerPixel);
        }
    }
};

} // namespace

bool CopyInBands(QPainter& painter, const QImage& image, QPoint at, HelperThread& helper)
{
    QImage* target = RasterTarget(painter);
    if (!target || !SameOpaquePixels(image.format(), target->format()) || painter.hasClipping() ||
        painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    QRegion region = QRect(at, image.size()) & target->rect();
    const QRegion system = painter.paintEngine()->systemClip();
    if (!system.isEmpty())
        region &= system;
    const std::vector<QRect> rects(region.begin(), region.end());
    // Taken once here, as taking scan lines may detach the image; the two
    // halves then write rows the other never touches.
    const RowCopy copy{target->bits(), target->bytesPerLine(), image, at, rects};
    const std::function<void()> lower = [&] { copy(1); };
    const std::function<void()> upper = [&] { copy(0); };
    if (!helper.RunBeside(lower, upper)) {
        copy(0);
        copy(1);
    }
    return true;
}

} // namespace plotwerk
