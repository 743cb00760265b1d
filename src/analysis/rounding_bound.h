// How much rounding can move a formula's value at x: the first-order error
// of every operation carried through the tree, starting from the half unit
// in the last place that x itself may be off.
#pragma once

#include "analysis/expression.h"

namespace plotwerk::analysis {

// The bound at x (pi as given); 0 where the formula fails at x.
Extended RoundingBound(const PExpr& f, Extended x, Extended pi);

} // namespace plotwerk::analysis
