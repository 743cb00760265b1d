// The four basic operations of the portable extended number, inline so
// that the evaluation loop calls no function for them. Each forms its exact
// result, or its leading bits and a sticky bit, in 128-bit integers and
// rounds once (PortableExtended::Round).
#pragma once

#include <bit>
#include <utility>

namespace plotwerk {

namespace portable {

using U128 = TUInt128;
using PE = PortableExtended;

inline constexpr std::uint64_t kTop = std::uint64_t(1) << 63;
inline constexpr std::uint16_t kSign = 0x8000;

constexpr PE DefaultNan() { return PE::FromBits(0xFFFF, 0xC000000000000000ULL); }
constexpr PE Infinity(bool negative) { return PE::FromBits(negative ? 0xFFFF : 0x7FFF, kTop); }
constexpr PE Zero(bool negative) { return PE::FromBits(negative ? kSign : 0, 0); }

// A NaN operand comes out quiet; of two, the one with the larger significand.
constexpr PE PropagateNan(PE a, PE b)
{
    PE r = a;
    if (!a.IsNan() || (b.IsNan() && b.Significand() > a.Significand()))
        r = b;
    return PE::FromBits(r.SignExponent(), r.Significand() | (std::uint64_t(1) << 62));
}

// The significand's unit in the last place as a power of two.
constexpr int UnitExponent(PE x)
{
    const int biased = x.SignExponent() & 0x7FFF;
    return (biased == 0 ? 1 : biased) - 16383 - 63;
}

// Bits of m shifted right by s, the ones shifted out kept as a sticky bit.
constexpr U128 ShiftSticky(U128 m, int s)
{
    if (s <= 0)
        return m;
    if (s >= 128)
        return m != 0 ? 1 : 0;
    return (m >> s) | ((m << (128 - s)) != 0 ? 1 : 0);
}

// A fraction r/d in [0, 1) as the low word after a quotient: its half bit
// exact, the rest only as "something below".
constexpr std::uint64_t FractionBits(std::uint64_t r, std::uint64_t d)
{
    if (r == 0)
        return 0;
    const U128 twice = static_cast<U128>(r) * 2;
    if (twice == d)
        return kTop;
    return twice > d ? kTop | 1 : 1;
}

constexpr PE AddMagnitudes(PE a, PE b, bool negate)
{
    // |a| >= |b| is not required; the larger exponent leads.
    const bool signA = a.SignBit();
    const bool signB = b.SignBit() != negate;
    int ea = UnitExponent(a), eb = UnitExponent(b);
    U128 ma = static_cast<U128>(a.Significand()) << 62;
    U128 mb = static_cast<U128>(b.Significand()) << 62;
    if (ea < eb || (ea == eb && ma < mb)) {
        std::swap(ma, mb);
        std::swap(ea, eb);
        return signA == signB ? PE::Round(signB, ma + ShiftSticky(mb, ea - eb), ea - 62)
                              : PE::Round(signB, ma - ShiftSticky(mb, ea - eb), ea - 62);
    }
    if (signA == signB)
        return PE::Round(signA, ma + ShiftSticky(mb, ea - eb), ea - 62);
    const U128 d = ma - ShiftSticky(mb, ea - eb);
    return d == 0 ? Zero(false) : PE::Round(signA, d, ea - 62);
}

constexpr PE Sum(PE a, PE b, bool negate)
{
    if (a.IsNan() || b.IsNan())
        return PropagateNan(a, b);
    const bool signB = b.SignBit() != negate;
    if (a.IsInf() || b.IsInf()) {
        if (a.IsInf() && b.IsInf() && a.SignBit() != signB)
            return DefaultNan();
        return a.IsInf() ? a : Infinity(signB);
    }
    if (b.IsZero())
        return a.IsZero() ? Zero(a.SignBit() && signB) : a;
    if (a.IsZero())
        return negate ? -b : b;
    return AddMagnitudes(a, b, negate);
}

// The significand with its leading bit at bit 63 and its unit's exponent.
constexpr void Normalise(PE x, std::uint64_t& m, int& e)
{
    m = x.Significand();
    e = UnitExponent(x);
    const int s = std::countl_zero(m);
    m <<= s;
    e -= s;
}

} // namespace portable

constexpr PortableExtended operator+(PortableExtended a, PortableExtended b)
{
    return portable::Sum(a, b, false);
}
constexpr PortableExtended operator-(PortableExtended a, PortableExtended b)
{
    return portable::Sum(a, b, true);
}

constexpr PortableExtended operator*(PortableExtended a, PortableExtended b)
{
    if (a.IsNan() || b.IsNan())
        return portable::PropagateNan(a, b);
    const bool negative = a.SignBit() != b.SignBit();
    if (a.IsInf() || b.IsInf())
        return (a.IsZero() || b.IsZero()) ? portable::DefaultNan() : portable::Infinity(negative);
    if (a.IsZero() || b.IsZero())
        return portable::Zero(negative);
    const portable::U128 p = static_cast<portable::U128>(a.Significand()) * b.Significand();
    return PortableExtended::Round(negative, p,
                                   portable::UnitExponent(a) + portable::UnitExponent(b));
}

constexpr PortableExtended operator/(PortableExtended a, PortableExtended b)
{
    if (a.IsNan() || b.IsNan())
        return portable::PropagateNan(a, b);
    const bool negative = a.SignBit() != b.SignBit();
    if (a.IsInf())
        return b.IsInf() ? portable::DefaultNan() : portable::Infinity(negative);
    if (b.IsInf())
        return portable::Zero(negative);
    if (b.IsZero())
        return a.IsZero() ? portable::DefaultNan() : portable::Infinity(negative);
    if (a.IsZero())
        return portable::Zero(negative);
    std::uint64_t ma, mb;
    int ea, eb;
    portable::Normalise(a, ma, ea);
    portable::Normalise(b, mb, eb);
    // A dividend below the divisor takes one bit more, so that the quotient
    // always has exactly 64 bits.
    const int s = ma >= mb ? 63 : 64;
    const portable::U128 n = static_cast<portable::U128>(ma) << s;
    const auto q = static_cast<std::uint64_t>(n / mb);
    const auto r = static_cast<std::uint64_t>(n % mb);
    const portable::U128 m = (static_cast<portable::U128>(q) << 64) | portable::FractionBits(r, mb);
    return PortableExtended::Round(negative, m, ea - eb - s - 64);
}

} // namespace plotwerk
