// Tree depth with an explicit stack of pending nodes and their depths.
#include "formula/tree_depth.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace plotwerk {

std::size_t TreeDepth(PFormulaNode root)
{
    std::vector<std::pair<PFormulaNode, std::size_t>> pending{{root, 1}};
    std::size_t deepest = 0;
    while (!pending.empty()) {
        auto [n, d] = pending.back();
        pending.pop_back();
        if (!n)
            continue;
        deepest = std::max(deepest, d);
        pending.push_back({n->LeftNode, d + 1});
        pending.push_back({n->RightNode, d + 1});
    }
    return deepest;
}

} // namespace plotwerk
