// The three curves, sampled once per pixel column, and the term captions in
// the top-left corner of the surface.
#pragma once

#include "plot/canvas.h"
#include "plot/plot_frame.h"

namespace plotwerk {

class TFormulaEngine;

// Empties the engine's variables and adds "x" and "pi", in that order.
void PrepareVariables(TFormulaEngine& engine);

// Traces term 1, 2 and 3 in their colours with the current pen width. A
// term that does not parse draws no curve; a column whose evaluation fails
// stands for the value 1e8. Raises nothing of its own.
void DrawCurves(Canvas& canvas, const PlotSettings& settings, TFormulaEngine& engine,
                const PlotRect& rect);

// "y = <term>" for every non-empty term, from (10, 10) of the surface
// downwards, whatever the plot rectangle's position.
void DrawTermCaptions(Canvas& canvas, const PlotSettings& settings);

} // namespace plotwerk
