// Checked extended arithmetic written once for two ways of failing. With
// ThrowOnFailure a routine ends in the EMathError of its first failure; with
// RecordFailure it notes that failure and carries on, so a caller that must
// not throw (a whole screen of undefined points) pays a store instead of an
// unwinding. The arithmetic is the same in the same order either way, so the
// two agree on every value to the bit and on every first failure.
//
// The checks follow the extended format's own rules: a quiet NaN or an
// infinity handed in by the caller passes through where the format lets it,
// and fails where it would raise (infinity minus infinity, 0 times infinity).
#pragma once

#include "formula/extended.h"
#include "formula/formula_node.h"

#include <cmath>
#include <cstdint>

namespace plotwerk::formula {

// Sine, cosine and tangent reduce their argument only below this magnitude.
inline constexpr Extended kTrigLimit = 0x1p63L;
// pi/2 as the extended constant (exponent word 0x3FFF, mantissa
// C90FDAA22168C235), for the arc cotangent.
inline constexpr Extended kHalfPi = 0xC90FDAA22168C235p-63L;

// The ways an evaluation fails. BadLiteral is a number literal beyond the
// extended range; each of the others stands for one EMathError class.
enum class Failure : std::uint8_t { None, Invalid, ZeroDivide, Overflow, BadLiteral };

[[noreturn]] void ThrowInvalid();
[[noreturn]] void ThrowZeroDivide();
[[noreturn]] void ThrowOverflow();

struct ThrowOnFailure {
    static constexpr bool Failed() { return false; }
    [[noreturn]] static void Invalid() { ThrowInvalid(); }
    [[noreturn]] static void ZeroDivide() { ThrowZeroDivide(); }
    [[noreturn]] static void Overflow() { ThrowOverflow(); }
};

// Keeps the first failure only: later ones are consequences of it.
struct RecordFailure {
    Failure First = Failure::None;
    bool Failed() const { return First != Failure::None; }
    void Note(Failure f)
    {
        if (First == Failure::None)
            First = f;
    }
    void Invalid() { Note(Failure::Invalid); }
    void ZeroDivide() { Note(Failure::ZeroDivide); }
    void Overflow() { Note(Failure::Overflow); }
};

namespace checked {

// Called only when r is not finite: decides whether producing it failed.
template <class F>
void CheckArithmetic(Extended r, Extended a, Extended b, F& fail)
{
    if (isnan(r)) {
        // A NaN operand passes through quietly; a NaN made from numbers
        // (infinity minus infinity, 0 times infinity) is invalid.
        if (!isnan(a) && !isnan(b))
            fail.Invalid();
    } else if (isfinite(a) && isfinite(b)) {
        fail.Overflow();
    }
}

template <class F>
void CheckDivision(Extended r, Extended a, Extended b, F& fail)
{
    if (isnan(r)) {
        if (!isnan(a) && !isnan(b))
            fail.Invalid(); // 0/0, infinity/infinity
    } else if (isfinite(a)) {
        if (b == 0)
            fail.ZeroDivide();
        else
            fail.Overflow();
    }
    // An infinite dividend over a finite divisor stays infinite quietly.
}

template <class F>
Extended Add(Extended a, Extended b, F& fail)
{
    const Extended r = a + b;
    if (!isfinite(r)) [[unlikely]]
        CheckArithmetic(r, a, b, fail);
    return r;
}

template <class F>
Extended Sub(Extended a, Extended b, F& fail)
{
    const Extended r = a - b;
    if (!isfinite(r)) [[unlikely]]
        CheckArithmetic(r, a, b, fail);
    return r;
}

template <class F>
Extended Mul(Extended a, Extended b, F& fail)
{
    const Extended r = a * b;
    if (!isfinite(r)) [[unlikely]]
        CheckArithmetic(r, a, b, fail);
    return r;
}

template <class F>
Extended Div(Extended a, Extended b, F& fail)
{
    const Extended r = a / b;
    if (!isfinite(r)) [[unlikely]]
        CheckDivision(r, a, b, fail);
    return r;
}

// Domains are tested before the C library runs, so an undefined point never
// takes the library's errno path; after a noted failure the routine returns
// 0, which nobody reads.

// An infinite argument has no sine or cosine: invalid. Finite arguments at
// or beyond the reduction limit yield 0.
template <class F, class Wave>
Extended Periodic(Extended x, F& fail, Wave wave)
{
    if (isinf(x)) {
        fail.Invalid();
        return 0.0L;
    }
    return fabs(x) >= kTrigLimit ? 0.0L : wave(x);
}

template <class F>
Extended Cos(Extended x, F& fail)
{
    return Periodic(x, fail, [](Extended v) { return cos(v); });
}

template <class F>
Extended Sin(Extended x, F& fail)
{
    return Periodic(x, fail, [](Extended v) { return sin(v); });
}

template <class F>
Extended Tg(Extended x, F& fail)
{
    if (fabs(x) >= kTrigLimit) {
        fail.Invalid();
        return 0.0L;
    }
    return tan(x);
}

template <class F>
Extended Ctg(Extended x, F& fail)
{
    const Extended t = Tg(x, fail);
    if (fail.Failed())
        return 0.0L;
    return Div(1.0L, t, fail);
}

inline Extended Sgn(Extended x)
{
    if (x < 0)
        return -1.0L;
    if (x > 0)
        return 1.0L;
    return 0.0L;
}

template <class F>
Extended Sqrt(Extended x, F& fail)
{
    if (x < 0) {
        fail.Invalid();
        return 0.0L;
    }
    return sqrt(x);
}

// Both logarithms: no value below 0, a pole at 0.
template <class F>
bool InLogDomain(Extended x, F& fail)
{
    if (x < 0) {
        fail.Invalid();
        return false;
    }
    if (x == 0) {
        fail.ZeroDivide();
        return false;
    }
    return true;
}

template <class F>
Extended Ln(Extended x, F& fail)
{
    return InLogDomain(x, fail) ? log(x) : 0.0L;
}

template <class F>
Extended Exp(Extended x, F& fail)
{
    const Extended r = exp(x);
    if (isinf(r) && isfinite(x))
        fail.Overflow();
    return r;
}

template <class F>
Extended ArcSin(Extended x, F& fail)
{
    if (fabs(x) > 1) {
        fail.Invalid();
        return 0.0L;
    }
    return atan2(x, sqrt(1.0L - x * x));
}

template <class F>
Extended ArcCos(Extended x, F& fail)
{
    if (fabs(x) > 1) {
        fail.Invalid();
        return 0.0L;
    }
    return atan2(sqrt(1.0L - x * x), x);
}

inline Extended ArcTg(Extended x) { return atan(x); }

inline Extended ArcCtg(Extended x) { return kHalfPi - atan(x); }

// The hyperbolic functions take e^x and e^-x as two separate
// exponentials, so each fails as soon as either of them overflows.
template <class F>
Extended Sh(Extended x, F& fail)
{
    const Extended a = Exp(x, fail);
    const Extended b = Exp(-x, fail);
    return Div(Sub(a, b, fail), 2.0L, fail);
}

template <class F>
Extended Ch(Extended x, F& fail)
{
    const Extended a = Exp(x, fail);
    const Extended b = Exp(-x, fail);
    return Div(Add(a, b, fail), 2.0L, fail);
}

template <class F>
Extended Th(Extended x, F& fail)
{
    const Extended a = Exp(x, fail);
    const Extended b = Exp(-x, fail);
    const Extended n = Sub(a, b, fail);
    return Div(n, Add(a, b, fail), fail);
}

template <class F>
Extended Cth(Extended x, F& fail)
{
    const Extended a = Exp(x, fail);
    const Extended b = Exp(-x, fail);
    const Extended n = Add(a, b, fail);
    return Div(n, Sub(a, b, fail), fail);
}

inline Extended Heaviside(Extended x) { return x >= 0 ? 1.0L : 0.0L; }

template <class F>
Extended Log(Extended x, F& fail)
{
    return InLogDomain(x, fail) ? log10(x) : 0.0L;
}

// Base raised to an exponent that is integral and within 32 bits: square
// and multiply over the exponent's bits, lowest first.
template <class F>
Extended IntegralPower(Extended base, std::int32_t n, F& fail)
{
    std::uint32_t m = n < 0 ? static_cast<std::uint32_t>(-static_cast<std::int64_t>(n))
                            : static_cast<std::uint32_t>(n);
    Extended q = 1.0L;
    Extended y = base;
    for (;;) {
        const bool bit = (m & 1U) != 0;
        m >>= 1;
        if (bit)
            q = Mul(q, y, fail);
        if (m == 0)
            break;
        y = Mul(y, y, fail);
    }
    return n > 0 ? q : Div(1.0L, q, fail);
}

// The whole power rule: 0th power, zero base, integral exponent, and
// e^(p ln b) for the rest.
template <class F>
Extended Power(Extended base, Extended exponent, F& fail)
{
    if (exponent == 0)
        return 1.0L;
    if (base == 0 && exponent > 0)
        return 0.0L;
    if (isfinite(exponent) && exponent - trunc(exponent) == 0 && fabs(exponent) <= 2147483647.0L)
        return IntegralPower(base, static_cast<std::int32_t>(exponent), fail);
    const Extended l = Ln(base, fail);
    if (fail.Failed())
        return 0.0L;
    return Exp(Mul(exponent, l, fail), fail);
}

// Value of a function node of the given kind (kCos..kLog); 0 for any other.
template <class F>
Extended ApplyFunction(std::uint32_t kind, Extended x, F& fail)
{
    switch (kind) {
    case kCos: return Cos(x, fail);
    case kSin: return Sin(x, fail);
    case kTg: return Tg(x, fail);
    case kCtg: return Ctg(x, fail);
    case kAbs: return fabs(x);
    case kSgn: return Sgn(x);
    case kSqrt: return Sqrt(x, fail);
    case kLn: return Ln(x, fail);
    case kExp: return Exp(x, fail);
    case kArcSin: return ArcSin(x, fail);
    case kArcCos: return ArcCos(x, fail);
    case kArcTg: return ArcTg(x);
    case kArcCtg: return ArcCtg(x);
    case kSh: return Sh(x, fail);
    case kCh: return Ch(x, fail);
    case kTh: return Th(x, fail);
    case kCth: return Cth(x, fail);
    case kHeaviside: return Heaviside(x);
    case kLog: return Log(x, fail);
    default: return 0.0L;
    }
}

} // namespace checked

} // namespace plotwerk::formula
