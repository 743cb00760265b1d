// DrawGraph's picture on a raster image drawn by two threads at once: the
// same pixels as DrawGraph on the whole image, in about half the time on a
// second core.
#pragma once

#include "plot/plot_settings.h"

#include <QImage>

namespace plotwerk {

class TFormulaEngine;

// Draws the plot over the whole image (a 32-bit format) as DrawGraph does
// on a QPainterCanvas(image, screenDpi), with the same exceptions. The
// curves are sampled in two halves of the columns, one by each engine, and
// then each thread draws the whole picture on its half of the rows. The
// engines must be distinct; `engine` ends as DrawGraph leaves it.
void DrawGraphInBands(QImage& image, int screenDpi, const PlotSettings& settings,
                      TFormulaEngine& engine, TFormulaEngine& second, int dpi);

} // namespace plotwerk
