// Keys of Extended numbers from their sign, exponent and significand
// fields, on the processor's long double and on the portable type alike.
#include "analysis/bracket_refine.h"

#include <cstdint>
#include <cstring>

namespace plotwerk::analysis {

namespace {

// The significand's integer bit, stored explicitly in this format and set in every normal number.
constexpr std::uint64_t kTop = std::uint64_t(1) << 63;

void Fields(Extended x, std::uint16_t& signExponent, std::uint64_t& significand)
{
#if PLOTWERK_PORTABLE_EXTENDED
    signExponent = x.SignExponent();
    significand = x.Significand();
#else
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &x, sizeof x);
    std::memcpy(&significand, bytes, 8);
    std::memcpy(&signExponent, bytes + 8, 2);
#endif
}

Extended Make(std::uint16_t signExponent, std::uint64_t significand)
{
#if PLOTWERK_PORTABLE_EXTENDED
    return Extended::FromBits(signExponent, significand);
#else
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &signExponent, 2);
    long double x;
    std::memcpy(&x, bytes, sizeof x);
    return x;
#endif
}

} // namespace

// The exponent sits above the 63 fraction bits; the integer bit is dropped, as it would leave gaps
// between keys. 1 has the key 16383 * 2^63, and its lower neighbour, exponent 16382 with all
// fraction bits set, has one less. Both zeros get key 0.
TKey KeyOf(Extended x)
{
    std::uint16_t se = 0;
    std::uint64_t sig = 0;
    Fields(x, se, sig);
    const TKey magnitude = (TKey(se & 0x7FFF) << 63) | TKey(sig & (kTop - 1));
    return (se & 0x8000) ? -magnitude : magnitude;
}

Extended FromKey(TKey key)
{
    const bool negative = key < 0;
    const TKey magnitude = negative ? -key : key;
    const auto exponent = static_cast<std::uint16_t>(magnitude >> 63);
    std::uint64_t sig = static_cast<std::uint64_t>(magnitude) & (kTop - 1);
    // Exponent 0 means zero or a subnormal number, whose integer bit stays clear.
    if (exponent != 0)
        sig |= kTop;
    return Make(static_cast<std::uint16_t>(exponent | (negative ? 0x8000 : 0)), sig);
}

Extended Between(Extended lo, Extended hi)
{
    const TKey a = KeyOf(lo), b = KeyOf(hi);
    // The division truncates, so adjacent ends give m == a and lo comes back unchanged.
    const TKey m = a + (b - a) / 2;
    return m == a ? lo : m == b ? hi : FromKey(m);
}

bool Adjacent(Extended lo, Extended hi)
{
    const TKey d = KeyOf(hi) - KeyOf(lo);
    return d <= 1 && d >= -1;
}

Extended NextUp(Extended x) { return FromKey(KeyOf(x) + 1); }
Extended NextDown(Extended x) { return FromKey(KeyOf(x) - 1); }

Extended Simplest(Extended lo, Extended hi)
{
    TKey a = KeyOf(lo), b = KeyOf(hi);
    if (a > b)
        std::swap(a, b);
    if (a <= 0 && b >= 0)
        return 0;
    // Within one sign the key's low bits are the significand's: clear them
    // from the bottom while the result stays in the bracket.
    const bool negative = b < 0;
    // Magnitudes swap the ends of a negative bracket.
    TKey lowMag = negative ? -b : a, highMag = negative ? -a : b;
    TKey best = highMag;
    // 15 exponent and 63 fraction bits make 78. Clearing more bits never raises the result, so the
    // first one below lowMag ends the search: [1.2, 1.7] goes from 1.7 down to 1.5, as 1 is too
    // low.
    for (int bit = 0; bit < 78; ++bit) {
        const TKey cleared = highMag & ~((TKey(1) << bit) - 1);
        if (cleared < lowMag)
            break;
        best = cleared;
    }
    return FromKey(negative ? -best : best);
}

} // namespace plotwerk::analysis
