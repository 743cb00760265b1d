// The pixels beneath a raster painter.
#include "plot/raster_target.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <cmath>

namespace plotwerk {

QImage* RasterTarget(QPainter& painter)
{
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice() ||
        engine->paintDevice()->devType() != QInternal::Image)
        return nullptr;
    return static_cast<QImage*>(engine->paintDevice());
}

std::optional<QPoint> WholePixelOrigin(const QPainter& painter, qreal ratio)
{
    const QTransform device =
        QTransform::fromScale(1 / ratio, 1 / ratio) * painter.deviceTransform();
    if (device.type() > QTransform::TxTranslate || device.dx() != std::round(device.dx()) ||
        device.dy() != std::round(device.dy()))
        return std::nullopt;
    return QPoint(int(device.dx()), int(device.dy()));
}

namespace {

// The layouts the plot may be drawn into as it is into its own bitmap: four
// bytes a pixel, the colour channels where the raster engine keeps them and
// an opaque pixel stored as it is drawn. Other 32-bit layouts (unpremultiplied
// alpha, RGBA byte order) and every narrower one are not handed out.
bool DrawnInDirectly(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

} // namespace

std::optional<QImage> PixelsBeneath(QPainter& painter, QRect rect)
{
    QImage* target = RasterTarget(painter);
    if (!target || !DrawnInDirectly(target->format()) || painter.hasClipping() || rect.isEmpty() ||
        !target->rect().contains(rect))
        return std::nullopt;
    // An empty system clip is no clip: the whole device may be drawn on.
    const QRegion system = painter.paintEngine()->systemClip();
    if (!system.isEmpty() && !(QRegion(rect) - system).isEmpty())
        return std::nullopt;
    // Taken once here: the target is the painter's, not shared, so this
    // does not detach it.
    uchar* const first =
        target->bits() + qsizetype(rect.y()) * target->bytesPerLine() + qsizetype(rect.x()) * 4;
    return QImage(first, rect.width(), rect.height(), target->bytesPerLine(), target->format());
}

} // namespace plotwerk
