// Arithmetic of the portable extended number (portable_extended.h): each
// operation forms its exact result, or enough of it plus a sticky bit, in
// 128-bit integers and rounds it once.
#include "formula/portable_extended.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace plotwerk {

namespace {

using U128 = TUInt128;
using PE = PortableExtended;

constexpr std::uint64_t kTop = std::uint64_t(1) << 63;
constexpr std::uint16_t kSign = 0x8000;

PE DefaultNan() { return PE::FromBits(0xFFFF, 0xC000000000000000ULL); }
PE Infinity(bool negative) { return PE::FromBits(negative ? 0xFFFF : 0x7FFF, kTop); }
PE Zero(bool negative) { return PE::FromBits(negative ? kSign : 0, 0); }

// A NaN operand comes out quiet; of two, the one with the larger significand.
PE PropagateNan(PE a, PE b)
{
    PE r = a;
    if (!a.IsNan() || (b.IsNan() && b.Significand() > a.Significand()))
        r = b;
    return PE::FromBits(r.SignExponent(), r.Significand() | (std::uint64_t(1) << 62));
}

// The significand's unit in the last place as a power of two.
int UnitExponent(PE x)
{
    const int biased = x.SignExponent() & 0x7FFF;
    return (biased == 0 ? 1 : biased) - 16383 - 63;
}

// Bits of m shifted right by s, the ones shifted out kept as a sticky bit.
U128 ShiftSticky(U128 m, int s)
{
    if (s <= 0)
        return m;
    if (s >= 128)
        return m != 0 ? 1 : 0;
    return (m >> s) | ((m << (128 - s)) != 0 ? 1 : 0);
}

// A fraction r/d in [0, 1) as the low word after a quotient: its half bit
// exact, the rest only as "something below".
std::uint64_t FractionBits(std::uint64_t r, std::uint64_t d)
{
    if (r == 0)
        return 0;
    const U128 twice = static_cast<U128>(r) * 2;
    if (twice == d)
        return kTop;
    return twice > d ? kTop | 1 : 1;
}

PE AddMagnitudes(PE a, PE b, bool negate)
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
        return signA == signB
                   ? PE::Round(signB, ma + ShiftSticky(mb, ea - eb), ea - 62)
                   : PE::Round(signB, ma - ShiftSticky(mb, ea - eb), ea - 62);
    }
    if (signA == signB)
        return PE::Round(signA, ma + ShiftSticky(mb, ea - eb), ea - 62);
    const U128 d = ma - ShiftSticky(mb, ea - eb);
    return d == 0 ? Zero(false) : PE::Round(signA, d, ea - 62);
}

PE Sum(PE a, PE b, bool negate)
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
void Normalise(PE x, std::uint64_t& m, int& e)
{
    m = x.Significand();
    e = UnitExponent(x);
    const int s = std::countl_zero(m);
    m <<= s;
    e -= s;
}

} // namespace

PE operator+(PE a, PE b) { return Sum(a, b, false); }
PE operator-(PE a, PE b) { return Sum(a, b, true); }

PE operator*(PE a, PE b)
{
    if (a.IsNan() || b.IsNan())
        return PropagateNan(a, b);
    const bool negative = a.SignBit() != b.SignBit();
    if (a.IsInf() || b.IsInf())
        return (a.IsZero() || b.IsZero()) ? DefaultNan() : Infinity(negative);
    if (a.IsZero() || b.IsZero())
        return Zero(negative);
    const U128 p = static_cast<U128>(a.Significand()) * b.Significand();
    return PE::Round(negative, p, UnitExponent(a) + UnitExponent(b));
}

PE operator/(PE a, PE b)
{
    if (a.IsNan() || b.IsNan())
        return PropagateNan(a, b);
    const bool negative = a.SignBit() != b.SignBit();
    if (a.IsInf())
        return b.IsInf() ? DefaultNan() : Infinity(negative);
    if (b.IsInf())
        return Zero(negative);
    if (b.IsZero())
        return a.IsZero() ? DefaultNan() : Infinity(negative);
    if (a.IsZero())
        return Zero(negative);
    std::uint64_t ma, mb;
    int ea, eb;
    Normalise(a, ma, ea);
    Normalise(b, mb, eb);
    // A dividend below the divisor takes one bit more, so that the quotient
    // always has exactly 64 bits.
    const int s = ma >= mb ? 63 : 64;
    const U128 n = static_cast<U128>(ma) << s;
    const auto q = static_cast<std::uint64_t>(n / mb);
    const auto r = static_cast<std::uint64_t>(n % mb);
    const U128 m = (static_cast<U128>(q) << 64) | FractionBits(r, mb);
    return PE::Round(negative, m, ea - eb - s - 64);
}

PE sqrt(PE x)
{
    if (x.IsNan())
        return PropagateNan(x, x);
    if (x.IsZero())
        return x;
    if (x.SignBit())
        return DefaultNan();
    if (x.IsInf())
        return x;
    std::uint64_t mx;
    int e;
    Normalise(x, mx, e);
    // m * 2^k with k even and m in [2^126, 2^128): its root has 64 bits.
    const int s = ((e - 64) % 2 == 0) ? 64 : 63;
    const U128 m = static_cast<U128>(mx) << s;
    const int k = e - s;
    // A double estimate, one Newton step in integers, then the exact floor.
    double estimate = std::sqrt(static_cast<double>(m));
    U128 r = estimate >= 0x1p64 ? ~std::uint64_t(0) : static_cast<std::uint64_t>(estimate);
    r = (r + m / r) / 2;
    if (r > ~std::uint64_t(0))
        r = ~std::uint64_t(0);
    while (r * r > m)
        --r;
    while (m - r * r > 2 * r) // (r+1)^2 <= m
        ++r;
    const U128 rest = m - r * r;
    // sqrt(m) >= r + 1/2 exactly when rest > r; it never lies on the half.
    const std::uint64_t low = rest == 0 ? 0 : (rest > r ? kTop | 1 : 1);
    return PE::Round(false, (r << 64) | low, k / 2 - 64);
}

PE PortableExtended::Scaled(PE value, int e)
{
    if (!value.IsFinite() || value.IsZero())
        return value;
    return Round(value.SignBit(), value.Significand(), UnitExponent(value) + e);
}

PE ldexp(PE x, int e) { return PE::Scaled(x, e); }

PortableExtended::operator double() const
{
    if (IsNan())
        return SignBit() ? -std::numeric_limits<double>::quiet_NaN()
                         : std::numeric_limits<double>::quiet_NaN();
    if (IsInf())
        return SignBit() ? -HUGE_VAL : HUGE_VAL;
    if (IsZero())
        return SignBit() ? -0.0 : 0.0;
    const int e = UnitExponent(*this);
    const int lead = e + 63 - std::countl_zero(FSig);
    double r;
    if (lead >= -1022) {
        // One rounding to 53 bits, then an exact (or overflowing) scaling.
        r = std::ldexp(static_cast<double>(FSig), e);
    } else {
        // A subnormal double: round once at its fixed unit, 2^-1074.
        const U128 m = ShiftSticky(static_cast<U128>(FSig) << 64, -1074 - e);
        auto q = static_cast<std::uint64_t>(m >> 64);
        const auto low = static_cast<std::uint64_t>(m);
        if (low > kTop || (low == kTop && (q & 1) != 0))
            ++q;
        r = std::ldexp(static_cast<double>(q), -1074);
    }
    return SignBit() ? -r : r;
}

PortableExtended::operator long double() const
{
#if LDBL_MANT_DIG == 64
    long double r = 0;
    std::memcpy(&r, &FSig, 8);
    std::memcpy(reinterpret_cast<char*>(&r) + 8, &FSignExp, 2);
    return r;
#elif LDBL_MANT_DIG == 113
    return std::bit_cast<long double>(Binary128());
#else
    return IsFinite() && !IsZero()
               ? std::ldexp(static_cast<long double>(FSig), UnitExponent(*this)) * (SignBit() ? -1 : 1)
               : static_cast<long double>(static_cast<double>(*this));
#endif
}

std::int64_t PortableExtended::ToInt64() const
{
    const std::uint64_t magnitude = ToUInt64();
    return SignBit() ? static_cast<std::int64_t>(std::uint64_t(0) - magnitude)
                     : static_cast<std::int64_t>(magnitude);
}

// Truncates the magnitude; beyond 64 bits the x87 integer indefinite.
std::uint64_t PortableExtended::ToUInt64() const
{
    if (!IsFinite())
        return kTop;
    const int e = UnitExponent(*this);
    if (e > 0)
        return kTop;
    if (e <= -64)
        return 0;
    return FSig >> -e;
}

PE trunc(PE x)
{
    if (!x.IsFinite() || x.IsZero())
        return x;
    const int e = UnitExponent(x);
    if (e >= 0)
        return x;
    if (e <= -64)
        return Zero(x.SignBit());
    const std::uint64_t kept = x.Significand() & ~((std::uint64_t(1) << -e) - 1);
    return kept == 0 ? Zero(x.SignBit()) : PE::FromBits(x.SignExponent(), kept);
}

PE floor(PE x)
{
    const PE t = trunc(x);
    return (x.SignBit() && t != x) ? t - 1 : t;
}

PE ceil(PE x)
{
    const PE t = trunc(x);
    return (!x.SignBit() && t != x) ? t + 1 : t;
}

// Halves away from zero, as the C library's round does.
PE round(PE x)
{
    if (!x.IsFinite())
        return x;
    const PE t = trunc(x);
    const PE rest = fabs(x - t);
    if (rest >= PE(0.5))
        return x.SignBit() ? t - 1 : t + 1;
    return t;
}

long lround(PE x) { return static_cast<long>(round(x)); }
long long llround(PE x) { return static_cast<long long>(round(x)); }

// Exact, as the remainder of a division always is: the dividend's
// significand reduced modulo the divisor's step by step.
PE fmod(PE x, PE y)
{
    if (x.IsNan() || y.IsNan())
        return PropagateNan(x, y);
    if (x.IsInf() || y.IsZero())
        return DefaultNan();
    if (y.IsInf() || x.IsZero())
        return x;
    std::uint64_t mx, my;
    int ex, ey;
    Normalise(x, mx, ex);
    Normalise(y, my, ey);
    if (ex < ey || (ex == ey && mx < my))
        return x;
    U128 r = mx % my;
    for (int e = ex; e > ey;) {
        const int step = std::min(e - ey, 64);
        r = ((r << step) % my);
        e -= step;
    }
    if (r == 0)
        return Zero(x.SignBit());
    return PE::Round(x.SignBit(), r, ey);
}

} // namespace plotwerk
