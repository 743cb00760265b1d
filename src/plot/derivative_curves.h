// What the analysis adds to a plot when asked: the dashed curves of the
// formulas' first derivatives, traced like the curves, one point per pixel
// column, and cut into dashes along their length, so that every surface
// draws the same dashes with a plain pen; and circles on marked points.
#pragma once

#include "plot/canvas.h"
#include "plot/plot_frame.h"

namespace plotwerk {

class TFormulaEngine;

// Whether any curve asks for its derivative.
bool HasDerivativeCurves(const PlotSettings& settings);

// Traces every non-empty DerivativeTerms[i] in CurveColors[i] with the
// current pen: dashes of 2 mm with gaps of 1 mm at dpi. A column whose
// value is undefined breaks the curve; a text that does not parse draws
// nothing. The engine's variables must be x and pi (PrepareVariables).
void DrawDerivativeCurves(Canvas& canvas, const PlotSettings& settings, TFormulaEngine& engine,
                          const PlotRect& rect, int dpi);

// Circles of 1.5 mm diameter in the curves' colours around settings.Marks
// that lie inside the ranges.
void DrawMarks(Canvas& canvas, const PlotSettings& settings, const PlotRect& rect, int dpi);

} // namespace plotwerk
