// A large 32-bit image for a raster canvas, in memory the system can hand
// over in huge pages: a full-HD picture is some two thousand small pages,
// and faulting each in on first touch costs more than drawing the plot.
#pragma once

#include <QImage>
#include <QSize>

namespace plotwerk {

// An image of the size in a 32-bit format (Format_RGB32 and the like);
// null when the memory cannot be had. Its pixels are not yet set.
QImage NewRasterImage(QSize size, QImage::Format format = QImage::Format_RGB32);

} // namespace plotwerk
