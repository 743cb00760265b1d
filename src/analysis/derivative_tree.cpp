// The derivative of an analysis tree with respect to x, by the rules of
// calculus for every operator and function of the formula language.
#include "analysis/expression.h"

namespace plotwerk::analysis {

namespace {

PExpr Fn(std::uint32_t kind, const PExpr& a) { return Function(kind, a); }
PExpr Two() { return Number(2); }

// d/dx f(u) for a function node, given u and du = u'.
PExpr FunctionDerivative(std::uint32_t kind, const PExpr& u, const PExpr& du, bool strict)
{
    switch (kind) {
    case kCos: return Neg(Mul(Fn(kSin, u), du));
    case kSin: return Mul(Fn(kCos, u), du);
    case kTg: return Div(du, Pow(Fn(kCos, u), Two()));
    case kCtg: return Neg(Div(du, Pow(Fn(kSin, u), Two())));
    case kAbs: return Mul(strict ? Div(u, Fn(kAbs, u)) : Fn(kSgn, u), du);
    case kSgn:
    case kHeaviside: return strict ? Mul(ZeroAt(u), du) : Number(0);
    case kSqrt: return Div(du, Mul(Two(), Fn(kSqrt, u)));
    case kLn: return Div(du, u);
    case kExp: return Mul(Fn(kExp, u), du);
    case kArcSin: return Div(du, Fn(kSqrt, Sub(Number(1), Pow(u, Two()))));
    case kArcCos: return Neg(Div(du, Fn(kSqrt, Sub(Number(1), Pow(u, Two())))));
    case kArcTg: return Div(du, Add(Number(1), Pow(u, Two())));
    case kArcCtg: return Neg(Div(du, Add(Number(1), Pow(u, Two()))));
    case kSh: return Mul(Fn(kCh, u), du);
    case kCh: return Mul(Fn(kSh, u), du);
    case kTh: return Div(du, Pow(Fn(kCh, u), Two()));
    case kCth: return Neg(Div(du, Pow(Fn(kSh, u), Two())));
    case kLog: return Div(du, Mul(u, Fn(kLn, Number(10))));
    default: return Number(0);
    }
}

// (b^p)' for the exponents the language allows: a number, pi or x.
PExpr PowerDerivative(const PExpr& b, const PExpr& p, const PExpr& db)
{
    // This case comes before the test for a constant base, because b^x still varies when b does
    // not. A constant base gives b^x*ln(b), so 2^x becomes 2^x*ln(2).
    if (p->Kind == Op::X) {
        const PExpr power = Pow(b, p);
        if (IsNumber(db, 0))
            return Mul(power, Fn(kLn, b));
        // Logarithmic differentiation: (b^x)' = b^x*(ln(b) + x*b'/b). For x^x that is x^x*(ln(x) +
        // x*1/x) before simplification.
        return Mul(power, Add(Fn(kLn, b), Div(Mul(p, db), b)));
    }
    // From here on the exponent is taken as constant, so a constant base makes the whole power
    // constant.
    if (IsNumber(db, 0))
        return Number(0);
    // x^3 becomes 3*x^2 times the base's derivative 1. Only an Exact literal has a usable Value to
    // subtract 1 from.
    if (p->Kind == Op::Number && p->Exact)
        return Mul(Mul(p, Pow(b, Number(p->Value - 1))), db);
    // p - 1 has no literal: b^p/b instead of b^(p-1).
    return Mul(Div(Mul(p, Pow(b, p)), b), db);
}

} // namespace

// Recurses into the operands and puts them into the result as shared pointers, so e itself is
// never changed. Since Size counts a shared subtree each time, nested products and quotients can
// grow quickly. The node must not be null.
PExpr Derivative(const PExpr& e, bool strict)
{
    switch (e->Kind) {
    case Op::Number:
    case Op::Pi: return Number(0);
    case Op::X: return Number(1);
    case Op::Add: return Add(Derivative(e->A, strict), Derivative(e->B, strict));
    case Op::Sub: return Sub(Derivative(e->A, strict), Derivative(e->B, strict));
    case Op::Neg: return Neg(Derivative(e->A, strict));
    case Op::Mul:
        return Add(Mul(Derivative(e->A, strict), e->B), Mul(e->A, Derivative(e->B, strict)));
    case Op::Div: {
        const PExpr da = Derivative(e->A, strict), db = Derivative(e->B, strict);
        // A constant divisor needs no quotient rule: x/2 gives 1/2 rather than a fraction over
        // 2^2.
        if (IsNumber(db, 0))
            return Div(da, e->B);
        // With a constant numerator only the second term is left: 1/x gives -(1*1/x^2).
        if (IsNumber(da, 0))
            return Neg(Div(Mul(e->A, db), Pow(e->B, Two())));
        return Div(Sub(Mul(da, e->B), Mul(e->A, db)), Pow(e->B, Two()));
    }
    // Only the base is differentiated, since PowerDerivative handles the exponent as either x or a
    // constant.
    case Op::Pow: return PowerDerivative(e->A, e->B, Derivative(e->A, strict));
    case Op::Function: {
        const PExpr du = Derivative(e->A, strict);
        // A constant argument ends here, before the strict rules can put a ZeroAt or u/abs(u) node
        // into the result.
        if (IsNumber(du, 0))
            return Number(0);
        return FunctionDerivative(e->Function, e->A, du, strict);
    }
    // Where it is defined the value is constantly 0, so it is its own derivative. Returning the
    // node rather than 0 keeps the undefined points in a second strict derivative.
    case Op::ZeroAt: return e;
    }
    return Number(0);
}

} // namespace plotwerk::analysis
