// The operations of the portable extended number (portable_extended.h)
// beyond the four basic ones: square root, scaling, conversions, rounding
// to integers and remainder, each exact or rounded once.
#include "formula/portable_extended.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace plotwerk {

using namespace portable;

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
               ? std::ldexp(static_cast<long double>(FSig), UnitExponent(*this)) *
                     (SignBit() ? -1 : 1)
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
