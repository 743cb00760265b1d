// The meaning of every node kind as checked extended arithmetic that throws:
// each routine computes its value and throws the EMathError that the
// operation stands for when it fails (invalid operation, division by zero,
// overflow). They are the ThrowOnFailure form of formula_checks.h, which the
// compiled program runs in its recording form.
#pragma once

#include "formula/extended.h"
#include "formula/formula_checks.h"
#include "formula/math_errors.h"

#include <cmath>
#include <cstdint>

namespace plotwerk::formula {

// Called only when r is not finite: decides whether producing it failed.
void CheckArithmetic(Extended r, Extended a, Extended b);
void CheckDivision(Extended r, Extended a, Extended b);

inline Extended Add(Extended a, Extended b)
{
    const Extended r = a + b;
    if (!isfinite(r)) [[unlikely]]
        CheckArithmetic(r, a, b);
    return r;
}

inline Extended Sub(Extended a, Extended b)
{
    const Extended r = a - b;
    if (!isfinite(r)) [[unlikely]]
        CheckArithmetic(r, a, b);
    return r;
}

inline Extended Mul(Extended a, Extended b)
{
    const Extended r = a * b;
    if (!isfinite(r)) [[unlikely]]
        CheckArithmetic(r, a, b);
    return r;
}

inline Extended Div(Extended a, Extended b)
{
    const Extended r = a / b;
    if (!isfinite(r)) [[unlikely]]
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
