// First-order rounding bounds, node by node: |f'(u)| times the operand's
// bound plus a few units of the result's own rounding.
#include "analysis/rounding_bound.h"

#include "analysis/bracket_refine.h"

#include "formula/formula_functions.h"
#include "formula/math_errors.h"

namespace plotwerk::analysis {

namespace {

// One unit of rounding, and a little more, for the 64-bit significand.
const Extended kUnit = ldexp(Extended(1), -62);

// A computed value V and the bound E on how far rounding may have moved it.
struct Approx {
    Extended V = 0, E = 0;
};

// If 0 lies within e of a, the true operand may be on the other side of the step, so the error is
// the whole jump: 2 for sgn, 1 for h. Farther away the step adds nothing.
Extended StepError(Extended a, Extended e, Extended jump)
{
    return fabs(a) <= e ? jump : Extended(0);
}

// |d/du f(u)| at u for a function node with value v.
Extended Slope(std::uint32_t kind, Extended u, Extended v)
{
    switch (kind) {
    case kCos: return fabs(sin(u));
    case kSin: return fabs(cos(u));
    case kTg:
    // Both slopes follow from the result: |tg'| = 1 + tg^2 and |ctg'| = 1 + ctg^2, so no cosine or
    // sine is needed.
    case kCtg: return 1 + v * v;
    case kAbs: return 1;
    // The slope is infinite at 0. The 0 returned here is replaced in Eval by sqrt(a.E).
    case kSqrt: return v > 0 ? 1 / (2 * v) : Extended(0);
    case kLn: return 1 / fabs(u);
    case kExp: return v;
    case kArcSin:
    // The floor kUnit keeps the divisor above 0 at u = 1 or -1, which limits the slope to 2^31.
    case kArcCos: return 1 / sqrt(fmax(1 - u * u, kUnit));
    case kArcTg:
    case kArcCtg: return 1 / (1 + u * u);
    case kSh: return fabs(formula::Ch(u));
    case kCh: return fabs(formula::Sh(u));
    case kTh:
    case kCth: return fabs(1 - v * v);
    case kLog: return 1 / (fabs(u) * Extended(2.302585092994045684L));
    default: return 0;
    }
}

Approx Eval(const Expr& e, Extended x, Extended pi)
{
    using namespace formula;
    switch (e.Kind) {
    case Op::Number:
        if (!e.Exact)
            throw EInvalidOp();
        return {e.Value, kUnit * fabs(e.Value)};
    // An absolute gap between neighbouring numbers, not a share of x, which would vanish at x = 0.
    case Op::X: return {x, fabs(NextUp(fabs(x)) - fabs(x))};
    case Op::Pi: return {pi, kUnit * pi};
    case Op::Neg: {
        const Approx a = Eval(*e.A, x, pi);
        return {-a.V, a.E};
    }
    case Op::Add:
    case Op::Sub: {
        const Approx a = Eval(*e.A, x, pi), b = Eval(*e.B, x, pi);
        // Qualified because the unqualified names would find this namespace's tree constructors
        // first.
        const Extended v = e.Kind == Op::Add ? formula::Add(a.V, b.V) : formula::Sub(a.V, b.V);
        // The operands' bounds add up for a difference too, so when near-equal values cancel, the
        // bound can exceed the result.
        return {v, a.E + b.E + kUnit * fabs(v)};
    }
    case Op::Mul: {
        const Approx a = Eval(*e.A, x, pi), b = Eval(*e.B, x, pi);
        const Extended v = formula::Mul(a.V, b.V);
        // Expands (a + ea)(b + eb) - ab. For 2 and 3 with bounds 0.1 and 0.2 this is 0.4 + 0.3 +
        // 0.02 = 0.72, just what 2.1*3.2 exceeds 6 by.
        return {v, fabs(a.V) * b.E + fabs(b.V) * a.E + a.E * b.E + kUnit * fabs(v)};
    }
    case Op::Div: {
        const Approx a = Eval(*e.A, x, pi), b = Eval(*e.B, x, pi);
        const Extended v = formula::Div(a.V, b.V);
        // The smallest size the divisor may have. For 6 within 0.1 over 2 within 0.5, room is 1.5
        // and the spread (0.1 + 3*0.5)/1.5, about 1.07. If the divisor may reach 0, the result's
        // own size is used instead.
        const Extended room = fabs(b.V) - b.E;
        const Extended spread = room > 0 ? (a.E + fabs(v) * b.E) / room : fabs(v);
        return {v, spread + kUnit * fabs(v)};
    }
    case Op::Pow: {
        const Approx b = Eval(*e.A, x, pi), p = Eval(*e.B, x, pi);
        const Extended v = formula::Power(b.V, p.V);
        Extended spread;
        // A zero base is handled apart, since the general formula divides by b and takes its
        // logarithm. That formula adds the relative errors: 2^3 with a base bound of 0.01 gives
        // 8*3*0.01/2 = 0.12.
        if (b.V == 0)
            spread = p.V > 0 ? pow(b.E, p.V) : fabs(v);
        else
            spread = fabs(v) * (fabs(p.V) * b.E / fabs(b.V) + fabs(log(fabs(b.V))) * p.E);
        return {v, spread + 64 * kUnit * fabs(v)};
    }
    case Op::Function: {
        const Approx a = Eval(*e.A, x, pi);
        const Extended v = ApplyFunction(e.Function, a.V);
        Extended spread = Slope(e.Function, a.V, v) * a.E;
        // Slope returns 0 for both steps and for sqrt at 0, so their spread is set here.
        if (e.Function == kSgn)
            spread = StepError(a.V, a.E, 2);
        else if (e.Function == kHeaviside)
            spread = StepError(a.V, a.E, 1);
        else if (e.Function == kSqrt && v == 0)
            spread = sqrt(a.E);
        return {v, spread + 2 * kUnit * fabs(v)};
    }
    case Op::ZeroAt: return {0, 0};
    }
    return {};
}

} // namespace

Extended RoundingBound(const PExpr& f, Extended x, Extended pi)
{
    if (!f)
        return 0;
    try {
        const Approx a = Eval(*f, x, pi);
        // The sum is doubled, leaving room for the higher-order terms the first-order rules drop.
        // A bound that is not finite is reported as 0, the same answer as for a failed evaluation.
        return isfinite(a.E) ? 2 * a.E : Extended(0);
    } catch (const EMathError&) {
        return 0;
    }
}

} // namespace plotwerk::analysis
