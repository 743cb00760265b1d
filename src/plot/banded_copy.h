// Shows a finished raster image on a painter's raster target by copying
// rows on two threads: at 4K a frame's copy onto the window's backing
// store moves 33 MB, on one core the largest serial part of a frame.
#pragma once

#include "plot/helper_thread.h"

#include <QImage>
#include <QPoint>

class QPainter;

namespace plotwerk {

// Copies `image`'s pixels 1:1 to `at` (device pixels) of the image the
// painter draws on, within the painter's clip, half the rows on `helper`.
// Does it only where the result is the very pixels QPainter::drawImage
// would give at that place: a raster target of the same 32-bit opaque
// layout, plain source-over at full opacity, no clip of the painter's own
// (the system's clip of a widget's paint is kept). Returns false, having
// drawn nothing, everywhere else.
bool CopyInBands(QPainter& painter, const QImage& image, QPoint at, HelperThread& helper);

} // namespace plotwerk
