// DrawGraph's picture on a raster image drawn by two threads at once: the
// same pixels as DrawGraph on the whole image, in about half the time on a
// second core.
#pragma once

#include "formula/formula_engine.h"
#include "plot/helper_thread.h"
#include "plot/plot_settings.h"

#include <QImage>

namespace plotwerk {

// The second half's engine and thread, kept from frame to frame, and the
// share of the drawing the first band takes: learnt from the frames before,
// as the two threads need not be equally fast (two hyperthreads of one
// core, a core busy with something else).
struct SecondBand {
    TFormulaEngine Engine;
    HelperThread Thread;
    double FirstShare = 0.5;
};

// Draws the plot over the whole image (a 32-bit format) as DrawGraph does
// on a QPainterCanvas(image, screenDpi), with the same exceptions. The
// curves are sampled in two halves of the columns, one by each engine, and
// then each thread draws the whole picture on its half of the rows.
// `engine` ends as DrawGraph leaves it. Without a second thread to be had,
// DrawGraph draws it all.
void DrawGraphInBands(QImage& image, int screenDpi, const PlotSettings& settings,
                      TFormulaEngine& engine, SecondBand& second, int dpi);

} // namespace plotwerk
