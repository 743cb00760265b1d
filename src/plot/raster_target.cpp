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

std::optional<QImage> PixelsBeneath(QPainter& painter, QRect rect, QImage::Format format)
{
    QImage* target = RasterTarget(painter);
    if (!target || target->format() != format || target->depth() != 32 || painter.hasClipping() ||
        rect.isEmpty() || !target->rect().contains(rect))
        return std::nullopt;
    // An empty system clip is no clip: the whole device may be drawn on.
    const QRegion system = painter.paintEngine()->systemClip();
    if (!system.isEmpty() && !(QRegion(rect) - system).isEmpty())
        return std::nullopt;
    // Taken once here: the target is the painter's, not shared, so this
    // does not detach it.
    uchar* const first =
        target->bits() + qsizetype(rect.y()) * target->bytesPerLine() + qsizetype(rect.x()) * 4;
    return QImage(first, rect.width(), rect.height(), target->bytesPerLine(), format);
}

} // namespace plotwerk
