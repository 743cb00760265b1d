// DrawGraph: the one routine that draws a complete plot into a rectangle of
// any canvas at that surface's resolution.
#pragma once

#include "plot/canvas.h"
#include "plot/plot_settings.h"

namespace plotwerk {

class TFormulaEngine;

// Draws background, axes, scale marks with values, grid, the three curves,
// the derivatives asked for (dashed) and the term captions. Formula errors and failed points are
// handled inside; equal range ends with the axes shown raise EZeroDivide or EInvalidOp
// (math_errors.h) after what was drawn up to there.
void DrawGraph(Canvas& canvas, const PlotSettings& settings, TFormulaEngine& engine, int dpi,
               int width, int height, int left, int top);

} // namespace plotwerk
