// The table of function names (function_names.h).
#include "formula/function_names.h"

#include "formula/formula_node.h"

#include <array>

namespace plotwerk {

namespace {

// Maps function names and synonyms to node kinds through one constant table, which is scanned for
// lookups and handed out whole for listing, so row order is also listing order.
constexpr std::array<TFunctionNames, 19> kFunctions{{
    {kSin, "sin", ""},
    {kCos, "cos", ""},
    {kTg, "tg", ""},
    {kCtg, "ctg", ""},
    {kArcSin, "arcsin", ""},
    {kArcCos, "arccos", ""},
    {kArcTg, "arctg", "arctan"},
    {kArcCtg, "arcctg", ""},
    {kSh, "sh", "sinh"},
    {kCh, "ch", "cosh"},
    {kTh, "th", "tanh"},
    {kCth, "cth", "coth"},
    {kExp, "exp", ""},
    {kLn, "ln", ""},
    {kLog, "log", ""},
    {kSqrt, "sqrt", ""},
    {kAbs, "abs", ""},
    {kSgn, "sgn", "sign"},
    {kHeaviside, "heaviside", "h"},
}};

} // namespace

std::span<const TFunctionNames> FunctionNames() { return kFunctions; }

std::uint32_t FunctionKindNamed(std::string_view name)
{
    // Rows without a synonym hold an empty one, so an empty name would otherwise match the first
    // row and return kSin.
    if (name.empty())
        return 0;
    // The first matching row wins: "arctan" fails every Name but equals the Synonym beside
    // "arctg", giving kArcTg.
    for (const TFunctionNames& f : kFunctions)
        if (f.Name == name || f.Synonym == name)
            return f.Kind;
    return 0;
}

} // namespace plotwerk
