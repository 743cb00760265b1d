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
// shares of the work the first thread takes: learnt from the frames before,
// as the two threads need not be equally fast (two hyperthreads of one
// core, a core busy with something else) and the columns differ in cost
// (a formula undefined over part of the range takes the slower path).
struct SecondBand {
    TFormulaEngine Engine;
    HelperThread Thread;
    double FirstShare = 0.5;       // of the drawing, by rows
    double FirstColumnShare = 0.5; // of the sampling, by columns
};

// Draws the plot over the whole image (Format_RGB32 or
// Format_ARGB32_Premultiplied, the layouts PixelsBeneath hands out) as
// DrawGraph does on a QPainterCanvas(image, screenDpi), with the same
// exceptions. The curves are sampled in two parts of the columns, one by
// each engine, and then each thread draws the whole picture on its part of
// the rows.
// `engine` ends as DrawGraph leaves it. Without a second thread to be had,
// DrawGraph draws it all.
void DrawGraphInBands(QImage& image, int screenDpi, const PlotSettings& settings,
                      TFormulaEngine& engine, SecondBand& second, int dpi);

} // namespace plotwerk
