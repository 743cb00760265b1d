// The meaning of every node kind as checked extended arithmetic: each
// routine computes its value and throws the EMathError that the operation
// stands for when it fails (invalid operation, division by zero, overflow).
// The checks follow the extended format's own rules, so a quiet NaN or an
// infinity handed in by the caller passes through where the format lets it,
// and fails where it would raise (infinity minus infinity, 0 times infinity).
// Both evaluators use these routines, so their values agree to the bit.
#pragma once

#include "extended.h"
#include "math_errors.h"

#include <cmath>
#include <cstdint>

namespace plotwerk::formula {

// Sine, cosine and tangent reduce their argument only below this magnitude.
inline constexpr Extended kTrigLimit = 0x1p63L;
// pi/2 as the extended constant (exponent word 0x3FFF, mantissa
// C90FDAA22168C235), for the arc cotangent.
inline constexpr Extended kHalfPi = 0xC90FDAA22168C235p-63L;

[[noreturn]] void ThrowInvalid();
[[noreturn]] void ThrowZeroDivide();
[[noreturn]] void ThrowOverflow();

// Called only when r is not finite: decides whether producing it failed.
void CheckArithmetic(Extended r, Extended a, Extended b);
void CheckDivision(Extended r, Extended a, Extended b);

inline Extended Add(Extended a, Extended b)
{
    const Extended r = a + b;
    if (!std::isfinite(r)) [[unlikely]]
        CheckArithmetic(r, a, b);
    return r;
}

inline Extended Sub(Extended a, Extended b)
{
    const Extended r = a - b;
    if (!std::isfinite(r)) [[unlikely]]
        CheckArithmetic(r, a, b);
    return r;
}

inline Extended Mul(Extended a, Extended b)
{
    const Extended r = a * b;
    if (!std::isfinite(r)) [[unlikely]]
        CheckArithmetic(r, a, b);
    return r;
}

inline Extended Div(Extended a, Extended b)
{
    const Extended r = a / b;
    if (!std::isfinite(r)) [[unlikely]]
        CheckDivision(r, a, b);
    return r;
}

Extended Cos(Extended x);
Extended Sin(Extended x);
Extended Tg(Extended x);
Extended Ctg(Extended x);
Extended Sgn(Extended x);
Extended Sqrt(Extended x);
Extended Ln(Extended x);
Extended Exp(Extended x);
Extended ArcSin(Extended x);
Extended ArcCos(Extended x);
Extended ArcTg(Extended x);
Extended ArcCtg(Extended x);
Extended Sh(Extended x);
Extended Ch(Extended x);
Extended Th(Extended x);
Extended Cth(Extended x);
Extended Heaviside(Extended x);
Extended Log(Extended x);

// Base raised to an exponent that is integral and within 32 bits: square
// and multiply over the exponent's bits, lowest first.
Extended IntegralPower(Extended base, std::int32_t n);
// The whole power rule: 0th power, zero base, integral exponent, and
// e^(p ln b) for the rest.
Extended Power(Extended base, Extended exponent);

// Value of a function node of the given kind (kCos..kLog); 0 for any other.
Extended ApplyFunction(std::uint32_t kind, Extended x);

} // namespace plotwerk::formula
