// What a document's analysis boxes add to plotwerk-render's drawing: the
// "f′" derivatives and the special points' marks, computed as the window
// computes them for its prints and exports.
#pragma once

#include "render_cli/render_options.h"

namespace plotwerk {

// options.Settings with DerivativeTerms for every formula whose
// Derivatives box is on and, with PointsInDiagram, the special points as
// Marks; the settings as they are when the boxes are off. Formulas are read
// under the current decimal separator.
PlotSettings DrawnSettings(const RenderOptions& options);

} // namespace plotwerk
