// Shortest round-trip decimal text of an Extended number. Where Extended is
// the processor's long double the C++ library finds the digits directly;
// the portable type bisects over the precision, since correctly rounded
// decimals that read back exactly stay exact with more digits.
#include "formula/extended_text.h"

#include <charconv>
#include <cstdlib>
#include <limits>

namespace plotwerk {

namespace {

// 21 significant digits tell every pair of 64-bit significands apart.
constexpr int kMostPrecision = 20;

#if PLOTWERK_PORTABLE_EXTENDED
bool ReadsBack(const std::string& text, Extended value)
{
    Extended back = 0;
    if (ExtendedFromChars(text.data(), text.data() + text.size(), back) != std::errc())
        return false;
    return back == value;
}
#endif

// "d.ddde±XX" as plain or scientific text without trailing zeros.
std::string Tidy(const std::string& scientific)
{
    const std::size_t e = scientific.find('e');
    const bool negative = scientific[0] == '-';
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i)
        if (scientific[i] != '.')
            digits += scientific[i];
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    std::string out = negative ? "-" : "";
    const int count = static_cast<int>(digits.size());
    if (exponent < -5 || exponent > 20) {
        out += digits[0];
        if (count > 1)
            out += '.' + digits.substr(1);
        out += exponent < 0 ? "e-" : "e+";
        out += std::to_string(exponent < 0 ? -exponent : exponent);
    } else if (exponent < 0) {
        out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (count <= exponent + 1) {
        out += digits + std::string(static_cast<std::size_t>(exponent + 1 - count), '0');
    } else {
        const auto point = static_cast<std::size_t>(exponent + 1);
        out += digits.substr(0, point) + '.' + digits.substr(point);
    }
    return out;
}

} // namespace

std::string ShortestText(Extended value)
{
    if (isnan(value))
        return "nan";
    if (isinf(value))
        return signbit(value) ? "-inf" : "inf";
    if (value == 0)
        return signbit(value) ? "-0" : "0";
#if !PLOTWERK_PORTABLE_EXTENDED
    // Subnormal values are refused by the reader and so never read back:
    // they take every digit below, as in the portable branch.
    if (fabs(value) >= std::numeric_limits<Extended>::min()) {
        char buffer[64];
        const auto result =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
        return Tidy(std::string(buffer, result.ptr));
    }
    return Tidy(ScientificText(value, kMostPrecision));
#else
    // Subnormal values never read back (the reader refuses them): they get
    // every digit, which is exact enough to tell them apart.
    int low = 0, high = kMostPrecision;
    if (ReadsBack(ScientificText(value, high), value)) {
        while (low < high) {
            const int middle = (low + high) / 2;
            if (ReadsBack(ScientificText(value, middle), value))
                high = middle;
            else
                low = middle + 1;
        }
    }
    return Tidy(ScientificText(value, high));
#endif
}

} // namespace plotwerk
