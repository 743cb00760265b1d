// What is checked before anything is drawn or written, and how a failed
// drawing is told: formulas the parser rejects, and the range a failed
// coordinate mapping belongs to.
#pragma once

#include "plot/plot_settings.h"

#include <string>

namespace plotwerk {

class TFormulaEngine;

// Throws RenderFailure naming -f/--formula for the first non-empty term
// with a fault, parsed as DrawGraph parses it: one that sets FormulaError,
// whose parentheses do not balance (no tree) or that names an unknown
// variable. The message names the character and the reason and shows the
// formula with a caret under that character on two more lines.
void CheckFormulas(const PlotSettings& settings, TFormulaEngine& engine);

// The message for an error DrawGraph raised: the range whose ends are equal
// or too far apart to map.
std::string RangeFailureMessage(const PlotSettings& settings, const std::string& error);

} // namespace plotwerk
