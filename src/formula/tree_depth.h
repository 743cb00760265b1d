// How deep an expression tree is, found without recursion, so that code
// whose walks recurse can refuse a tree too deep for the stack before it
// starts.
#pragma once

#include "formula/formula_node.h"

#include <cstddef>

namespace plotwerk {

// The number of nodes on the longest path from root down to a leaf (0 for
// nil, 1 for a lone node).
std::size_t TreeDepth(PFormulaNode root);

} // namespace plotwerk
