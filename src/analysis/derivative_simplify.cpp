// The simplifying constructors of the analysis tree: what they leave out is
// what a person would strike through (0*a, 1*a, a+0, a^1, --a), and they
// fold integer arithmetic only where the result is exact, so that the
// simplified tree computes the same values as the plain one.
#include "analysis/expression.h"

#include <utility>

namespace plotwerk::analysis {

namespace {

PExpr Make(Op kind, PExpr a, PExpr b = nullptr, std::uint32_t function = 0)
{
    auto e = std::make_shared<Expr>();
    e->Kind = kind;
    e->Function = function;
    std::size_t size = 1;
    for (const PExpr* child : {&a, &b})
        if (*child)
            size += (*child)->Size;
    // Saturates: shared subtrees may be counted very many times.
    constexpr std::size_t kMost = std::size_t(1) << 40;
    e->Size = std::min(size, kMost);
    e->A = std::move(a);
    e->B = std::move(b);
    return e;
}

// An integer small enough that sums and products of two stay exact.
bool SmallInteger(const PExpr& e)
{
    if (e->Kind != Op::Number || !e->Exact)
        return false;
    const Extended v = e->Value;
    return v == trunc(v) && fabs(v) < Extended(4294967296.0) * 65536;
}

bool IsNeg(const PExpr& e) { return e->Kind == Op::Neg; }

} // namespace

PExpr Number(Extended value)
{
    auto e = std::make_shared<Expr>();
    e->Kind = Op::Number;
    e->Value = value == 0 ? Extended(0) : value;
    return e;
}

PExpr Variable(Op which)
{
    auto e = std::make_shared<Expr>();
    e->Kind = which;
    return e;
}

PExpr Neg(PExpr a)
{
    if (a->Kind == Op::Neg)
        return a->A;
    if (a->Kind == Op::Number && a->Exact)
        return Number(-a->Value);
    if (a->Kind == Op::Sub)
        return Make(Op::Sub, a->B, a->A);
    return Make(Op::Neg, std::move(a));
}

PExpr Add(PExpr a, PExpr b)
{
    if (IsNumber(a, 0))
        return b;
    if (IsNumber(b, 0))
        return a;
    if (SmallInteger(a) && SmallInteger(b))
        return Number(a->Value + b->Value);
    if (IsNeg(b))
        return Sub(std::move(a), b->A);
    if (IsNeg(a))
        return Sub(std::move(b), a->A);
    return Make(Op::Add, std::move(a), std::move(b));
}

PExpr Sub(PExpr a, PExpr b)
{
    if (IsNumber(b, 0))
        return a;
    if (IsNumber(a, 0))
        return Neg(std::move(b));
    if (SmallInteger(a) && SmallInteger(b))
        return Number(a->Value - b->Value);
    if (IsNeg(b))
        return Add(std::move(a), b->A);
    if (IsNeg(a))
        return Neg(Add(a->A, std::move(b)));
    return Make(Op::Sub, std::move(a), std::move(b));
}

PExpr Mul(PExpr a, PExpr b)
{
    if (IsNumber(a, 0) || IsNumber(b, 0))
        return Number(0);
    if (IsNumber(a, 1))
        return b;
    if (IsNumber(b, 1))
        return a;
    if (IsNumber(a, -1))
        return Neg(std::move(b));
    if (IsNumber(b, -1))
        return Neg(std::move(a));
    if (SmallInteger(a) && SmallInteger(b))
        return Number(a->Value * b->Value);
    if (IsNeg(a))
        return Neg(Mul(a->A, std::move(b)));
    if (IsNeg(b))
        return Neg(Mul(std::move(a), b->A));
    // Numbers first: "2*x", not "x*2".
    if (b->Kind == Op::Number && a->Kind != Op::Number)
        return Mul(std::move(b), std::move(a));
    if (SmallInteger(a) && b->Kind == Op::Mul && SmallInteger(b->A))
        return Mul(Number(a->Value * b->A->Value), b->B);
    // a*(1/b) is a/b.
    if (b->Kind == Op::Div && IsNumber(b->A, 1))
        return Div(std::move(a), b->B);
    if (a->Kind == Op::Div && IsNumber(a->A, 1))
        return Div(std::move(b), a->B);
    // A number inside the right factor goes to the front: "2*x*exp(x)",
    // not "exp(x)*(2*x)".
    if (a->Kind != Op::Number && b->Kind == Op::Mul && b->A->Kind == Op::Number)
        return Mul(Mul(b->A, std::move(a)), b->B);
    return Make(Op::Mul, std::move(a), std::move(b));
}

PExpr Div(PExpr a, PExpr b)
{
    if (IsNumber(a, 0) && !IsNumber(b, 0))
        return Number(0);
    if (IsNumber(b, 1))
        return a;
    if (IsNumber(b, -1))
        return Neg(std::move(a));
    if (SmallInteger(a) && SmallInteger(b) && b->Value != 0) {
        const Extended q = a->Value / b->Value;
        if (q == trunc(q))
            return Number(q);
    }
    if (IsNeg(a))
        return Neg(Div(a->A, std::move(b)));
    if (IsNeg(b))
        return Neg(Div(std::move(a), b->A));
    return Make(Op::Div, std::move(a), std::move(b));
}

PExpr Pow(PExpr base, PExpr exponent)
{
    if (IsNumber(exponent, 1))
        return base;
    if (IsNumber(exponent, 0))
        return Number(1);
    return Make(Op::Pow, std::move(base), std::move(exponent));
}

PExpr Function(std::uint32_t kind, PExpr a)
{
    return Make(Op::Function, std::move(a), nullptr, kind);
}

PExpr ZeroAt(PExpr a) { return Make(Op::ZeroAt, std::move(a)); }

} // namespace plotwerk::analysis
