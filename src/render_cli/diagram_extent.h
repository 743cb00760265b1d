// The diagram's extent on each kind of surface, and the window's limits on
// it: raster output has the size in pixels at its resolution, vector output
// is drawn in dots of kVectorDpi and measures its true size.
#pragma once

#include "render_cli/render_options.h"

#include <QSize>

namespace plotwerk {

// Raster: millimetres as the window converts them at dpi; pixels as given.
QSize RasterPixels(const DiagramSizeArg& size, int dpi);
// Vector: millimetres at kVectorDpi; pixels are screen pixels (96 per inch).
QSize VectorDots(const DiagramSizeArg& size);

// Throws RenderFailure naming --size (or --dpi) when the window could not
// hold the diagram as a bitmap: 32767 pixels a side, 64 million in all, at
// the raster output's resolution, or at the screen's for vector output.
void CheckDiagramFits(const DiagramSizeArg& size, int dpi, bool vector);

} // namespace plotwerk
