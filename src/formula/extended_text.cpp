// Shortest round-trip decimal text of an Extended number. Correctly rounded
// decimals that read back exactly stay exact with more digits, so the
// fewest such digits are found by bisection over the precision.
#include "formula/extended_text.h"

#include <cstdlib>

namespace plotwerk {

namespace {

// 21 significant digits tell every pair of 64-bit significands apart.
constexpr int kMostPrecision = 20;

bool ReadsBack(const std::string& text, Extended value)
{
    Extended back = 0;
    if (ExtendedFromChars(text.data(), text.data() + text.size(), back) != std::errc())
        return false;
    return back == value;
}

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
}

} // namespace plotwerk
