// The plain evaluator: walks an expression tree recursively, converting
// literals and variable indices from the nodes' texts at every visit. It is
// the reference that the compiled program (formula_program.h) must match;
// recursion limits it to trees of moderate depth.
#pragma once

#include "formula/extended.h"
#include "formula/formula_node.h"

#include <span>

namespace plotwerk::formula {

// Value of the tree under node (0 for nil). A variable index that is -1 or
// not below args.size() has no value: EInvalidOp.
Extended EvalTree(PFormulaNode node, std::span<const Extended> args);

} // namespace plotwerk::formula
