// The plot as a raster image, drawn exactly as the window draws its
// off-screen bitmap.
#pragma once

#include "plot/plot_settings.h"

#include <QImage>
#include <QSize>

namespace plotwerk {

class TFormulaEngine;

// DrawGraph on the raster canvas over a 32-bit image of the given size at
// dpi, Left = Top = 0. At the screen's 96 dpi this is the window's bitmap
// to the pixel; at other resolutions the font keeps its size in whole
// points, as on the printer. The image carries dpi as its resolution.
// DrawGraph's errors pass on. A margin of that many pixels frames the
// diagram in the background colour: the image grows by it on every side and
// the diagram is drawn moved by it, texts included.
QImage RenderRaster(const PlotSettings& settings, TFormulaEngine& engine, QSize pixels, int dpi,
                    int margin = 0);

} // namespace plotwerk
