// The pixels beneath a raster painter. A widget's paint draws on the
// window's backing store, an image in memory: a picture drawn straight
// into it needs no finished copy moved there afterwards, and a finished
// picture can be moved there by plain row copies.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <optional>

class QPainter;

namespace plotwerk {

// The image a raster painter draws on, or null for any other device.
QImage* RasterTarget(QPainter& painter);

// Where the painter's logical origin falls in device pixels for an image
// of device pixel ratio `ratio` drawn 1:1: only where the painter does no
// more than scale by that ratio and move by whole device pixels.
std::optional<QPoint> WholePixelOrigin(const QPainter& painter, qreal ratio);

// The target's pixels in `rect` (device pixels), as an image of the
// target's format over the very same memory, where the painter may change
// every one of them: a raster image in one of the layouts the plot is drawn
// in directly (Format_RGB32, Format_ARGB32_Premultiplied), no clip of the
// painter's own, and the whole rect within the image and within the
// system's clip (a widget's visible part). Empty everywhere else.
std::optional<QImage> PixelsBeneath(QPainter& painter, QRect rect);

} // namespace plotwerk
