// The checked function library of formula evaluation; see
// formula_functions.h. Domains are tested before the C library runs, so an
// undefined point never takes the library's errno path.
#include "formula_functions.h"

#include "formula_node.h"

namespace plotwerk::formula {

void ThrowInvalid() { throw EInvalidOp(); }
void ThrowZeroDivide() { throw EZeroDivide(); }
void ThrowOverflow() { throw EOverflow(); }

void CheckArithmetic(Extended r, Extended a, Extended b)
{
    if (std::isnan(r)) {
        // A NaN operand passes through quietly; a NaN made from numbers
        // (infinity minus infinity, 0 times infinity) is invalid.
        if (!std::isnan(a) && !std::isnan(b))
            ThrowInvalid();
    } else if (std::isfinite(a) && std::isfinite(b)) {
        ThrowOverflow();
    }
}

void CheckDivision(Extended r, Extended a, Extended b)
{
    if (std::isnan(r)) {
        if (!std::isnan(a) && !std::isnan(b))
            ThrowInvalid(); // 0/0, infinity/infinity
    } else if (std::isfinite(a)) {
        if (b == 0)
            ThrowZeroDivide();
        ThrowOverflow();
    }
    // An infinite dividend over a finite divisor stays infinite quietly.
}

// An infinite argument has no sine or cosine: invalid. Finite arguments at
// or beyond the reduction limit yield 0.
Extended Cos(Extended x)
{
    if (std::isinf(x))
        ThrowInvalid();
    return std::fabs(x) >= kTrigLimit ? 0.0L : std::cos(x);
}

Extended Sin(Extended x)
{
    if (std::isinf(x))
        ThrowInvalid();
    return std::fabs(x) >= kTrigLimit ? 0.0L : std::sin(x);
}

Extended Tg(Extended x)
{
    if (std::fabs(x) >= kTrigLimit)
        ThrowInvalid();
    return std::tan(x);
}

Extended Ctg(Extended x)
{
    return Div(1.0L, Tg(x));
}

Extended Sgn(Extended x)
{
    if (x < 0)
        return -1.0L;
    if (x > 0)
        return 1.0L;
    return 0.0L;
}

Extended Sqrt(Extended x)
{
    if (x < 0)
        ThrowInvalid();
    return std::sqrt(x);
}

Extended Ln(Extended x)
{
    if (x < 0)
        ThrowInvalid();
    if (x == 0)
        ThrowZeroDivide();
    return std::log(x);
}

Extended Exp(Extended x)
{
    const Extended r = std::exp(x);
    if (std::isinf(r) && std::isfinite(x))
        ThrowOverflow();
    return r;
}

Extended ArcSin(Extended x)
{
    if (std::fabs(x) > 1)
        ThrowInvalid();
    return std::atan2(x, std::sqrt(1.0L - x * x));
}

Extended ArcCos(Extended x)
{
    if (std::fabs(x) > 1)
        ThrowInvalid();
    return std::atan2(std::sqrt(1.0L - x * x), x);
}

Extended ArcTg(Extended x) { return std::atan(x); }

Extended ArcCtg(Extended x) { return kHalfPi - std::atan(x); }

// The hyperbolic functions take e^x and e^-x as two separate
// exponentials, so each fails as soon as either of them overflows.
Extended Sh(Extended x)
{
    const Extended a = Exp(x);
    const Extended b = Exp(-x);
    return Div(Sub(a, b), 2.0L);
}

Extended Ch(Extended x)
{
    const Extended a = Exp(x);
    const Extended b = Exp(-x);
    return Div(Add(a, b), 2.0L);
}

Extended Th(Extended x)
{
    const Extended a = Exp(x);
    const Extended b = Exp(-x);
    return Div(Sub(a, b), Add(a, b));
}

Extended Cth(Extended x)
{
    const Extended a = Exp(x);
    const Extended b = Exp(-x);
    return Div(Add(a, b), Sub(a, b));
}

Extended Heaviside(Extended x) { return x >= 0 ? 1.0L : 0.0L; }

Extended Log(Extended x)
{
    if (x < 0)
        ThrowInvalid();
    if (x == 0)
        ThrowZeroDivide();
    return std::log10(x);
}

Extended IntegralPower(Extended base, std::int32_t n)
{
    std::uint32_t m = n < 0 ? static_cast<std::uint32_t>(-static_cast<std::int64_t>(n))
                            : static_cast<std::uint32_t>(n);
    Extended q = 1.0L;
    Extended y = base;
    for (;;) {
        const bool bit = (m & 1U) != 0;
        m >>= 1;
        if (bit)
            q = Mul(q, y);
        if (m == 0)
            break;
        y = Mul(y, y);
    }
    return n > 0 ? q : Div(1.0L, q);
}

Extended Power(Extended base, Extended exponent)
{
    if (exponent == 0)
        return 1.0L;
    if (base == 0 && exponent > 0)
        return 0.0L;
    if (std::isfinite(exponent) && exponent - std::trunc(exponent) == 0
        && std::fabs(exponent) <= 2147483647.0L)
        return IntegralPower(base, static_cast<std::int32_t>(exponent));
    return Exp(Mul(exponent, Ln(base)));
}

Extended ApplyFunction(std::uint32_t kind, Extended x)
{
    switch (kind) {
    case kCos: return Cos(x);
    case kSin: return Sin(x);
    case kTg: return Tg(x);
    case kCtg: return Ctg(x);
    case kAbs: return std::fabs(x);
    case kSgn: return Sgn(x);
    case kSqrt: return Sqrt(x);
    case kLn: return Ln(x);
    case kExp: return Exp(x);
    case kArcSin: return ArcSin(x);
    case kArcCos: return ArcCos(x);
    case kArcTg: return ArcTg(x);
    case kArcCtg: return ArcCtg(x);
    case kSh: return Sh(x);
    case kCh: return Ch(x);
    case kTh: return Th(x);
    case kCth: return Cth(x);
    case kHeaviside: return Heaviside(x);
    case kLog: return Log(x);
    default: return 0.0L;
    }
}

} // namespace plotwerk::formula
