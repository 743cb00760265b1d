// The 80-bit extended number (64-bit significand, 15-bit exponent) computed
// in integer arithmetic, for processors whose long double is another format.
// Every basic operation (+ - * /, sqrt, comparisons, conversions to and from
// integers, double and text) gives exactly what x87 arithmetic at 64-bit
// precision with round-to-nearest-even gives, subnormals and overflow to
// infinity included. The library functions (sin, exp, ...) are computed in
// binary128 and rounded once to 64 bits.
//
// Undefined operations yield the x87 default NaN and overflows infinity, as
// the hardware does with its exceptions masked; the engine's checks read
// results, not status flags, so nothing else is reported.
#pragma once

#include <bit>
#include <cfloat>
#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <cstring>
#include <string>
#include <type_traits>

namespace plotwerk {

// The compilers' 128-bit integers hold a significand's exact products.
__extension__ typedef unsigned __int128 TUInt128;
__extension__ typedef __int128 TInt128;

class PortableExtended {
public:
    constexpr PortableExtended() = default;

    template <std::integral T>
    constexpr PortableExtended(T v) // NOLINT: behaves like a number type
    {
        if constexpr (std::is_signed_v<T>) {
            const bool negative = v < 0;
            const auto magnitude = negative ? std::uint64_t(0) - static_cast<std::uint64_t>(v)
                                            : static_cast<std::uint64_t>(v);
            *this = FromUnsigned(magnitude, negative);
        } else {
            *this = FromUnsigned(static_cast<std::uint64_t>(v), false);
        }
    }
    constexpr PortableExtended(double v) { *this = FromDouble(v); }       // NOLINT
    constexpr PortableExtended(float v) : PortableExtended(double(v)) { } // NOLINT
    // Rounds once to 64 bits where long double is wider (binary128).
    constexpr PortableExtended(long double v) { *this = FromLongDouble(v); } // NOLINT

    // The fields of the x87 format: sign and biased exponent, and the
    // significand with its explicit integer bit.
    static constexpr PortableExtended FromBits(std::uint16_t signExponent,
                                               std::uint64_t significand)
    {
        PortableExtended r;
        r.FSignExp = signExponent;
        r.FSig = significand;
        return r;
    }
    constexpr std::uint16_t SignExponent() const { return FSignExp; }
    constexpr std::uint64_t Significand() const { return FSig; }

    explicit operator double() const;
    explicit operator float() const { return static_cast<float>(static_cast<double>(*this)); }
    // Exact: long double holds every extended value on every processor.
    explicit operator long double() const;
    template <std::integral T>
    explicit operator T() const
    {
        if constexpr (std::is_signed_v<T>)
            return static_cast<T>(ToInt64());
        else
            return static_cast<T>(ToUInt64());
    }
    explicit operator bool() const { return !IsZero(); }

    friend constexpr PortableExtended operator+(PortableExtended a, PortableExtended b);
    friend constexpr PortableExtended operator-(PortableExtended a, PortableExtended b);
    friend constexpr PortableExtended operator*(PortableExtended a, PortableExtended b);
    friend constexpr PortableExtended operator/(PortableExtended a, PortableExtended b);
    friend constexpr PortableExtended operator-(PortableExtended a)
    {
        a.FSignExp ^= 0x8000;
        return a;
    }
    friend constexpr PortableExtended operator+(PortableExtended a) { return a; }
    constexpr PortableExtended& operator+=(PortableExtended b) { return *this = *this + b; }
    constexpr PortableExtended& operator-=(PortableExtended b) { return *this = *this - b; }
    constexpr PortableExtended& operator*=(PortableExtended b) { return *this = *this * b; }
    constexpr PortableExtended& operator/=(PortableExtended b) { return *this = *this / b; }

    friend constexpr bool operator==(PortableExtended a, PortableExtended b)
    {
        if (a.IsNan() || b.IsNan())
            return false;
        if (a.IsZero() && b.IsZero())
            return true;
        return a.FSignExp == b.FSignExp && a.FSig == b.FSig;
    }
    friend constexpr std::partial_ordering operator<=>(PortableExtended a, PortableExtended b)
    {
        if (a.IsNan() || b.IsNan())
            return std::partial_ordering::unordered;
        const TInt128 ka = a.Key(), kb = b.Key();
        return ka < kb   ? std::partial_ordering::less
               : ka > kb ? std::partial_ordering::greater
                         : std::partial_ordering::equivalent;
    }

    constexpr bool IsNan() const { return (FSignExp & 0x7FFF) == 0x7FFF && (FSig << 1) != 0; }
    constexpr bool IsInf() const { return (FSignExp & 0x7FFF) == 0x7FFF && (FSig << 1) == 0; }
    constexpr bool IsFinite() const { return (FSignExp & 0x7FFF) != 0x7FFF; }
    constexpr bool IsZero() const { return (FSignExp & 0x7FFF) == 0 && FSig == 0; }
    constexpr bool SignBit() const { return (FSignExp & 0x8000) != 0; }

    // value * 2^e, rounded as one operation would round it.
    static PortableExtended Scaled(PortableExtended value, int e);
    // The sign and 64-bit significand of m * 2^e, rounded once.
    static constexpr PortableExtended Round(bool negative, TUInt128 m, int e);

private:
    static constexpr PortableExtended FromUnsigned(std::uint64_t v, bool negative)
    {
        return v == 0 ? FromBits(negative ? 0x8000 : 0, 0) : Round(negative, v, 0);
    }
    static constexpr PortableExtended FromDouble(double v);
    static constexpr PortableExtended FromLongDouble(long double v);

public:
    // The binary128 value with these bits, rounded once; and the exact
    // binary128 bits of this value.
    static constexpr PortableExtended FromBinary128(TUInt128 bits);
    constexpr TUInt128 Binary128() const
    {
        const TUInt128 fraction =
            (static_cast<TUInt128>(FSig) << 49) & ((static_cast<TUInt128>(1) << 112) - 1);
        return (static_cast<TUInt128>(FSignExp) << 112) | fraction |
               (IsNan() ? static_cast<TUInt128>(1) << 111 : 0);
    }

private:
    std::int64_t ToInt64() const;
    std::uint64_t ToUInt64() const;
    // Orders all non-NaN values, both zeros equal.
    constexpr TInt128 Key() const
    {
        if (IsZero())
            return 0;
        const TInt128 magnitude =
            (static_cast<TInt128>(FSignExp & 0x7FFF) << 64) | static_cast<TInt128>(FSig);
        return SignBit() ? -magnitude : magnitude;
    }

    std::uint64_t FSig = 0;
    std::uint16_t FSignExp = 0;
};

constexpr PortableExtended PortableExtended::Round(bool negative, TUInt128 m, int e)
{
    const std::uint16_t sign = negative ? 0x8000 : 0;
    if (m == 0)
        return FromBits(sign, 0);
    const auto high = static_cast<std::uint64_t>(m >> 64);
    const int shift =
        high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(m));
    m <<= shift; // the leading bit to bit 127
    e -= shift;
    // The value is (m >> 64) * 2^(e + 64); the biased exponent of that.
    long exponent = static_cast<long>(e) + 16510;
    if (exponent >= 0x7FFF)
        return FromBits(sign | 0x7FFF, std::uint64_t(1) << 63);
    bool subnormal = false;
    if (exponent <= 0) {
        const long s = 1 - exponent;
        const bool sticky = s >= 128 ? true : (m << (128 - s)) != 0;
        m = s >= 128 ? 0 : m >> s;
        m |= sticky ? 1 : 0;
        exponent = 0;
        subnormal = true;
    }
    std::uint64_t hi = static_cast<std::uint64_t>(m >> 64);
    const std::uint64_t lo = static_cast<std::uint64_t>(m);
    const std::uint64_t half = std::uint64_t(1) << 63;
    if (lo > half || (lo == half && (hi & 1) != 0)) {
        ++hi;
        if (hi == 0) {
            hi = half;
            ++exponent;
            if (exponent >= 0x7FFF)
                return FromBits(sign | 0x7FFF, half);
        }
    }
    if (subnormal && (hi & half) != 0)
        exponent = 1;
    return FromBits(static_cast<std::uint16_t>(sign | exponent), hi);
}

constexpr PortableExtended PortableExtended::FromDouble(double v)
{
    const auto bits = std::bit_cast<std::uint64_t>(v);
    const bool negative = (bits >> 63) != 0;
    const auto exponent = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);
    const std::uint16_t sign = negative ? 0x8000 : 0;
    if (exponent == 0x7FF) // infinity, or a NaN made quiet as loading it does
        return FromBits(sign | 0x7FFF, (std::uint64_t(1) << 63) | (fraction << 11) |
                                           (fraction != 0 ? std::uint64_t(1) << 62 : 0));
    if (exponent == 0)
        return Round(negative, fraction, -1074);
    return Round(negative, fraction | (std::uint64_t(1) << 52), exponent - 1075);
}

constexpr PortableExtended PortableExtended::FromLongDouble(long double v)
{
#if LDBL_MANT_DIG == 64
    if (!std::is_constant_evaluated()) {
        std::uint64_t significand = 0;
        std::uint16_t signExponent = 0;
        std::memcpy(&significand, &v, 8);
        std::memcpy(&signExponent, reinterpret_cast<const char*>(&v) + 8, 2);
        return FromBits(signExponent, significand);
    }
#elif LDBL_MANT_DIG == 113
    if (!std::is_constant_evaluated())
        return FromBinary128(std::bit_cast<TUInt128>(v));
#endif
    if (v != v)
        return FromBits(0xFFFF, 0xC000000000000000ULL);
    const bool negative = v < 0 || (v == 0 && 1 / v < 0);
    if (v == 0)
        return FromBits(negative ? 0x8000 : 0, 0);
    if (v - v != 0)
        return FromBits(negative ? 0xFFFF : 0x7FFF, std::uint64_t(1) << 63);
    long double a = negative ? -v : v;
    int e = 0;
    while (a >= 0x1p200L) {
        a *= 0x1p-200L;
        e += 200;
    }
    while (a < 0x1p-200L) {
        a *= 0x1p200L;
        e -= 200;
    }
    // Now within a few hundred binary orders of 1: bring it into [2^63, 2^64).
    while (a >= 0x1p64L) {
        a *= 0.5L;
        ++e;
    }
    while (a < 0x1p63L) {
        a *= 2;
        --e;
    }
    // A wider long double leaves a fraction: its 64 following bits.
    const auto whole = static_cast<std::uint64_t>(a);
    const long double fraction = (a - static_cast<long double>(whole)) * 0x1p64L;
    const auto below = static_cast<std::uint64_t>(fraction);
    const bool sticky = fraction != static_cast<long double>(below);
    const TUInt128 m = (static_cast<TUInt128>(whole) << 64) | below | (sticky ? 1 : 0);
    return Round(negative, m, e - 64);
}

constexpr PortableExtended PortableExtended::FromBinary128(TUInt128 bits)
{
    const auto signExponent = static_cast<std::uint16_t>(bits >> 112);
    const bool negative = (signExponent & 0x8000) != 0;
    const int exponent = signExponent & 0x7FFF;
    const TUInt128 fraction = bits & ((static_cast<TUInt128>(1) << 112) - 1);
    if (exponent == 0x7FFF) {
        const auto top = static_cast<std::uint64_t>(fraction >> 49);
        return FromBits(signExponent, (std::uint64_t(1) << 63) | top |
                                          (fraction != 0 ? std::uint64_t(1) << 62 : 0));
    }
    if (exponent == 0)
        return Round(negative, fraction, -16494);
    return Round(negative, fraction | (static_cast<TUInt128>(1) << 112), exponent - 16383 - 112);
}

// The library's view of the type: found by argument-dependent lookup, so
// that code written as `using std::sin; sin(x)` serves both number types.
PortableExtended sqrt(PortableExtended x);
PortableExtended sin(PortableExtended x);
PortableExtended cos(PortableExtended x);
PortableExtended tan(PortableExtended x);
PortableExtended atan(PortableExtended x);
PortableExtended atan2(PortableExtended y, PortableExtended x);
PortableExtended exp(PortableExtended x);
PortableExtended log(PortableExtended x);
PortableExtended log10(PortableExtended x);
PortableExtended pow(PortableExtended x, PortableExtended y);
PortableExtended floor(PortableExtended x);
PortableExtended ceil(PortableExtended x);
PortableExtended trunc(PortableExtended x);
PortableExtended round(PortableExtended x);
PortableExtended fmod(PortableExtended x, PortableExtended y);
PortableExtended ldexp(PortableExtended x, int e);
long lround(PortableExtended x);
long long llround(PortableExtended x);

inline PortableExtended fabs(PortableExtended x)
{
    return PortableExtended::FromBits(x.SignExponent() & 0x7FFF, x.Significand());
}
inline PortableExtended abs(PortableExtended x) { return fabs(x); }
inline PortableExtended copysign(PortableExtended x, PortableExtended y)
{
    return PortableExtended::FromBits((x.SignExponent() & 0x7FFF) | (y.SignExponent() & 0x8000),
                                      x.Significand());
}
inline bool isnan(PortableExtended x) { return x.IsNan(); }
inline bool isinf(PortableExtended x) { return x.IsInf(); }
inline bool isfinite(PortableExtended x) { return x.IsFinite(); }
inline bool signbit(PortableExtended x) { return x.SignBit(); }
inline PortableExtended fmin(PortableExtended a, PortableExtended b)
{
    if (a.IsNan())
        return b;
    if (b.IsNan())
        return a;
    return b < a ? b : a;
}
inline PortableExtended fmax(PortableExtended a, PortableExtended b)
{
    if (a.IsNan())
        return b;
    if (b.IsNan())
        return a;
    return a < b ? b : a;
}

// Text of the value as printf's "%.*Le" writes it ("d.ddde+XX"), rounded
// exactly to the given number of digits after the point.
std::string ScientificText(PortableExtended x, int precision);

// Parses the whole of a decimal number text in the C locale's form (sign,
// digits, point, exponent): the exactly rounded value. Reports, as the C
// library's from_chars does, results beyond the range (Overflow) and those
// that need the subnormal range (Underflow, with the rounded value set).
enum class DecimalParse { Ok, Invalid, Overflow, Underflow };
DecimalParse ParseDecimal(const char* first, const char* last, PortableExtended& value);

} // namespace plotwerk

template <>
class std::numeric_limits<plotwerk::PortableExtended> {
    using T = plotwerk::PortableExtended;

public:
    static constexpr bool is_specialized = true;
    static constexpr bool is_signed = true;
    static constexpr bool is_integer = false;
    static constexpr bool is_exact = false;
    static constexpr bool has_infinity = true;
    static constexpr bool has_quiet_NaN = true;
    static constexpr bool has_signaling_NaN = false;
    static constexpr bool is_iec559 = false;
    static constexpr bool is_bounded = true;
    static constexpr int digits = 64;
    static constexpr int digits10 = 18;
    static constexpr int max_digits10 = 21;
    static constexpr int radix = 2;
    static constexpr int min_exponent = -16381;
    static constexpr int max_exponent = 16384;
    static constexpr int min_exponent10 = -4931;
    static constexpr int max_exponent10 = 4932;
    static constexpr std::float_round_style round_style = std::round_to_nearest;
    static constexpr T min() { return T::FromBits(0x0001, 0x8000000000000000ULL); }
    static constexpr T max() { return T::FromBits(0x7FFE, 0xFFFFFFFFFFFFFFFFULL); }
    static constexpr T lowest() { return T::FromBits(0xFFFE, 0xFFFFFFFFFFFFFFFFULL); }
    static constexpr T epsilon() { return T::FromBits(16383 - 63, 0x8000000000000000ULL); }
    static constexpr T round_error() { return T::FromBits(16382, 0x8000000000000000ULL); }
    static constexpr T infinity() { return T::FromBits(0x7FFF, 0x8000000000000000ULL); }
    static constexpr T quiet_NaN() { return T::FromBits(0x7FFF, 0xC000000000000000ULL); }
    static constexpr T denorm_min() { return T::FromBits(0, 1); }
};

#include "formula/portable_extended_arith.h"
