// The analysis tree built from the formula engine's parse tree.
#include "analysis/expression.h"

#include "formula/formula_literals.h"
#include "formula/math_errors.h"
#include "formula/tree_depth.h"

namespace plotwerk::analysis {

namespace {

// Deeper trees are not differentiated: every walk over them recurses.
constexpr std::size_t kDeepest = 600;

PExpr Literal(const std::string& text)
{
    // A literal that raises EMathError becomes a Number node whose Value stays 0, so code that
    // reads Value must test Exact first.
    try {
        return Number(formula::LiteralValue(text));
    } catch (const EMathError&) {
        auto e = std::make_shared<Expr>();
        e->Exact = false;
        e->Literal = text;
        // The decimal separator is stored as '.', the one character Writer::Literal replaces on
        // output: "1,5e9999" is kept as "1.5e9999".
        for (char& c : e->Literal)
            if (c != 'e' && c != '-' && c != '+' && (c < '0' || c > '9'))
                c = '.';
        return e;
    }
}

// A nullptr from any operand is passed up through every level, so one unsupported variable or node
// rejects the whole formula.
PExpr Convert(PFormulaNode n)
{
    if (!n)
        return nullptr;
    switch (n->Kind) {
    case kNumber: return Literal(n->Str);
    case kVariable: {
        const long index = formula::VariableIndex(n->Str);
        return index == 0 ? Variable(Op::X) : index == 1 ? Variable(Op::Pi) : nullptr;
    }
    case kNegate: {
        PExpr a = Convert(n->LeftNode);
        return a ? Neg(a) : nullptr;
    }
    case kAdd:
    case kSub:
    case kMul:
    case kDiv:
    case kPower: {
        PExpr a = Convert(n->LeftNode), b = Convert(n->RightNode);
        if (!a || !b)
            return nullptr;
        switch (n->Kind) {
        case kAdd: return Add(a, b);
        case kSub: return Sub(a, b);
        case kMul: return Mul(a, b);
        case kDiv: return Div(a, b);
        default: return Pow(a, b);
        }
    }
    default:
        // Relies on the function kinds forming one unbroken range from kCos to kLog.
        if (n->Kind >= kCos && n->Kind <= kLog) {
            PExpr a = Convert(n->LeftNode);
            return a ? Function(n->Kind, a) : nullptr;
        }
        return nullptr;
    }
}

} // namespace

PExpr FromFormula(PFormulaNode root)
{
    // The depth must be checked before Convert, which recurses once per level. A depth of exactly
    // 600 is still accepted.
    if (!root || TreeDepth(root) > kDeepest)
        return nullptr;
    return Convert(root);
}

bool IsNumber(const PExpr& e, Extended value)
{
    // Without the Exact test an out-of-range literal, whose Value is 0, would pass for the number
    // 0 and be simplified away.
    return e->Kind == Op::Number && e->Exact && e->Value == value;
}

// Leaves have null operands, which end the recursion.
bool DependsOnX(const PExpr& e)
{
    if (!e)
        return false;
    return e->Kind == Op::X || DependsOnX(e->A) || DependsOnX(e->B);
}

} // namespace plotwerk::analysis
