// The throwing function library of formula evaluation (formula_functions.h):
// every routine is the ThrowOnFailure form of its checked template.
#include "formula/formula_functions.h"

namespace plotwerk::formula {

namespace {
// One shared object serves every call, since ThrowOnFailure has no state and its static members
// can be called through a const reference.
constexpr ThrowOnFailure kThrow{};
} // namespace

// These must leave by exception: they are declared [[noreturn]], so returning would be undefined
// behaviour.
void ThrowInvalid() { throw EInvalidOp(); }
void ThrowZeroDivide() { throw EZeroDivide(); }
void ThrowOverflow() { throw EOverflow(); }

// Infinity minus infinity throws EInvalidOp and a finite sum that overflows throws EOverflow,
// while infinity plus 1 returns normally.
void CheckArithmetic(Extended r, Extended a, Extended b)
{
    checked::CheckArithmetic(r, a, b, kThrow);
}

void CheckDivision(Extended r, Extended a, Extended b) { checked::CheckDivision(r, a, b, kThrow); }

Extended Cos(Extended x) { return checked::Cos(x, kThrow); }
Extended Sin(Extended x) { return checked::Sin(x, kThrow); }
Extended Tg(Extended x) { return checked::Tg(x, kThrow); }
// Ctg(0) gets the tangent 0, and the checked division 1/0 then throws EZeroDivide.
Extended Ctg(Extended x) { return checked::Ctg(x, kThrow); }
Extended Sgn(Extended x) { return checked::Sgn(x); }
Extended Sqrt(Extended x) { return checked::Sqrt(x, kThrow); }
Extended Ln(Extended x) { return checked::Ln(x, kThrow); }
Extended Exp(Extended x) { return checked::Exp(x, kThrow); }
Extended ArcSin(Extended x) { return checked::ArcSin(x, kThrow); }
Extended ArcCos(Extended x) { return checked::ArcCos(x, kThrow); }
Extended ArcTg(Extended x) { return checked::ArcTg(x); }
Extended ArcCtg(Extended x) { return checked::ArcCtg(x); }
Extended Sh(Extended x) { return checked::Sh(x, kThrow); }
Extended Ch(Extended x) { return checked::Ch(x, kThrow); }
// Both exponentials are computed first, so Th(12000) throws EOverflow although the true value is
// close to 1.
Extended Th(Extended x) { return checked::Th(x, kThrow); }
Extended Cth(Extended x) { return checked::Cth(x, kThrow); }
Extended Heaviside(Extended x) { return checked::Heaviside(x); }
Extended Log(Extended x) { return checked::Log(x, kThrow); }

// For base 2 and n = -3 the loop builds 8, and the final division gives 0.125.
Extended IntegralPower(Extended base, std::int32_t n)
{
    return checked::IntegralPower(base, n, kThrow);
}

Extended Power(Extended base, Extended exponent) { return checked::Power(base, exponent, kThrow); }

Extended ApplyFunction(std::uint32_t kind, Extended x)
{
    return checked::ApplyFunction(kind, x, kThrow);
}

} // namespace plotwerk::formula
