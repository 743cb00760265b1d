// Evaluates expression trees recursively; the reference the compiled programs are checked against.
#include "formula/formula_tree_eval.h"

#include "formula/formula_functions.h"
#include "formula/formula_literals.h"

namespace plotwerk::formula {

// Walks the tree depth first: operator nodes take their operands from recursive calls and pass
// them to helpers such as Add, while variable leaves read args by position. A null node counts as
// 0.
Extended EvalTree(PFormulaNode node, std::span<const Extended> args)
{
    if (!node)
        return 0.0L;
    switch (node->Kind) {
    case kAdd: {
        // A separate statement fixes the order, which C++ leaves open for call arguments: if both
        // operands would throw, the left one's error surfaces.
        const Extended l = EvalTree(node->LeftNode, args);
        return Add(l, EvalTree(node->RightNode, args));
    }
    case kSub: {
        const Extended l = EvalTree(node->LeftNode, args);
        return Sub(l, EvalTree(node->RightNode, args));
    }
    case kMul: {
        const Extended l = EvalTree(node->LeftNode, args);
        return Mul(l, EvalTree(node->RightNode, args));
    }
    case kDiv: {
        const Extended l = EvalTree(node->LeftNode, args);
        return Div(l, EvalTree(node->RightNode, args));
    }
    case kPower: {
        const Extended l = EvalTree(node->LeftNode, args);
        return Power(l, EvalTree(node->RightNode, args));
    }
    case kNumber: return LiteralValue(node->Str);
    case kVariable: {
        const long index = VariableIndex(node->Str);
        // With two values passed, indexes 0 and 1 are read; 2 or a negative one is invalid.
        if (index < 0 || static_cast<std::size_t>(index) >= args.size())
            ThrowInvalid();
        return args[static_cast<std::size_t>(index)];
    }
    case kNegate: return -EvalTree(node->LeftNode, args);
    default:
        // Depends on the enumeration order of the function kinds from kCos to kLog; kinds outside
        // it give 0 with no child visited.
        if (node->Kind >= kCos && node->Kind <= kLog)
            return ApplyFunction(node->Kind, EvalTree(node->LeftNode, args));
        return 0.0L;
    }
}

} // namespace plotwerk::formula
