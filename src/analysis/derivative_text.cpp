// Analysis trees written as formula text that the formula parser reads back
// as the same tree, or one that computes the same values: parentheses where
// precedence or the parser's rules for "-" need them, and nowhere else.
#include "analysis/derivative.h"
#include "analysis/expression.h"

#include "formula/extended_text.h"
#include "formula/formula_engine.h"
#include "formula/plot_variables.h"

#include <array>
#include <string_view>
#include <vector>

namespace plotwerk::analysis {

namespace {

// Precedence of a written operand: the parser's levels, tightest last.
enum Level { kSum = 1, kProduct = 2, kPower = 3, kAtom = 4 };

struct Text {
    std::string S;
    int Prec = kAtom;
    bool Minus = false; // starts with "-": only at the start of a level
};

std::string_view FunctionName(std::uint32_t kind)
{
    static constexpr std::array<std::string_view, kLog - kCos + 1> kNames{
        "cos",    "sin",   "tg",     "ctg", "abs", "sgn", "sqrt", "ln", "exp", "arcsin",
        "arccos", "arctg", "arcctg", "sh",  "ch",  "th",  "cth",  "h",  "log"};
    return kNames[kind - kCos];
}

Text Grouped(Text t) { return {"(" + t.S + ")", kAtom, false}; }

// Wrapped unless it binds tighter than the given level and may stand there.
Text Operand(Text t, int tighterThan)
{
    if (t.Prec <= tighterThan || t.Minus)
        return Grouped(std::move(t));
    return t;
}

class Writer {
public:
    explicit Writer(char separator) : FSeparator(separator) { }

    std::string Literal(const Expr& e) const
    {
        std::string s = e.Exact ? ShortestText(e.Value) : e.Literal;
        for (char& c : s)
            if (c == '.')
                c = FSeparator;
        return s;
    }

    Text Write(const PExpr& e) const
    {
        switch (e->Kind) {
        case Op::Number: {
            std::string s = Literal(*e);
            const bool minus = !s.empty() && s[0] == '-';
            return {std::move(s), kAtom, minus};
        }
        case Op::X: return {"x", kAtom, false};
        case Op::Pi: return {"pi", kAtom, false};
        case Op::Add:
        case Op::Sub: {
            Text a = Write(e->A);
            Text b = Operand(Write(e->B), kSum);
            return {a.S + (e->Kind == Op::Add ? "+" : "-") + b.S, kSum, a.Minus};
        }
        case Op::Mul:
        case Op::Div: {
            Text a = Write(e->A);
            if (a.Prec < kProduct)
                a = Grouped(std::move(a));
            Text b = Operand(Write(e->B), kProduct);
            return {a.S + (e->Kind == Op::Mul ? "*" : "/") + b.S, kProduct, a.Minus};
        }
        case Op::ZeroAt: {
            Text a = Operand(Write(e->A), kProduct);
            return {"0/" + a.S, kProduct, false};
        }
        case Op::Neg: {
            Text a = Write(e->A);
            // "-2..." would read as a negative literal raised as a whole.
            const bool digit = !a.S.empty() && a.S[0] >= '0' && a.S[0] <= '9';
            if (a.Prec < kProduct || a.Minus || digit)
                a = Grouped(std::move(a));
            return {"-" + a.S, kProduct, true};
        }
        case Op::Pow: {
            Text base = Operand(Write(e->A), kPower);
            Text exponent = Write(e->B);
            if (exponent.Minus)
                exponent = Grouped(std::move(exponent));
            return {base.S + "^" + exponent.S, kPower, false};
        }
        case Op::Function:
            return {std::string(FunctionName(e->Function)) + "(" + Write(e->A).S + ")", kAtom,
                    false};
        }
        return {"0", kAtom, false};
    }

private:
    char FSeparator;
};

} // namespace

std::string FormulaText(const PExpr& e, char separator) { return Writer(separator).Write(e).S; }

std::optional<std::string> DerivativeText(const std::string& formula)
{
    TFormulaEngine engine;
    PrepareVariables(engine);
    engine.SetFormula(formula);
    if (engine.FormulaError || !engine.Root() || engine.Fault())
        return std::nullopt;
    const PExpr f = FromFormula(engine.Root());
    if (!f)
        return std::nullopt;
    const PExpr d = Derivative(f, false);
    if (d->Size > kLongestDerivative)
        return std::nullopt;
    return FormulaText(d);
}

} // namespace plotwerk::analysis
