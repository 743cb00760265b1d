// Converts text to extended numbers with the program's decimal separator.
#include "formula/text_to_extended.h"

#include "formula/decimal_separator.h"

#include <cstdlib>
#include <optional>
#include <charconv>
#include <cmath>
#include <string>

namespace plotwerk {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Checks the grammar and writes a copy with "." as separator into out.
bool Normalise(std::string_view t, char separator, std::string& out)
{
    std::size_t i = 0;
    const std::size_t n = t.size();
    while (i < n && t[i] == ' ')
        ++i;
    std::size_t end = n;
    while (end > i && t[end - 1] == ' ')
        --end;
    out.clear();
    if (i < end && (t[i] == '+' || t[i] == '-')) {
        if (t[i] == '-')
            out += '-';
        ++i;
    }
    std::size_t digits = 0;
    while (i < end && IsDigit(t[i])) {
        out += t[i++];
        ++digits;
    }
    if (i < end && t[i] == separator) {
        out += '.';
        ++i;
        while (i < end && IsDigit(t[i])) {
            out += t[i++];
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < end && (t[i] == 'e' || t[i] == 'E')) {
        out += 'e';
        ++i;
        if (i < end && (t[i] == '+' || t[i] == '-'))
            out += t[i++];
        std::size_t expDigits = 0;
        while (i < end && IsDigit(t[i])) {
            out += t[i++];
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    return i == end;
}

// The decimal exponent of the leading non-zero digit of a normalised number
// text (saturated far beyond any extended magnitude); nullopt for zero.
std::optional<long long> LeadingExponent(const std::string& s)
{
    bool seenNonZero = false, afterPoint = false;
    long long intDigits = 0, zerosAfterPoint = 0;
    std::size_t i = (s[0] == '-') ? 1 : 0;
    for (; i < s.size() && s[i] != 'e'; ++i) {
        if (s[i] == '.') {
            afterPoint = true;
            continue;
        }
        if (s[i] != '0')
            seenNonZero = true;
        if (!afterPoint && seenNonZero)
            ++intDigits;
        if (afterPoint && !seenNonZero)
            ++zerosAfterPoint;
    }
    if (!seenNonZero)
        return std::nullopt;
    long long e = 0;
    if (i < s.size()) {
        ++i;
        bool neg = false;
        if (s[i] == '+' || s[i] == '-')
            neg = s[i++] == '-';
        for (; i < s.size(); ++i)
            if (e < 1000000000)
                e = e * 10 + (s[i] - '0');
        if (neg)
            e = -e;
    }
    return (intDigits > 0 ? intDigits - 1 : -(zerosAfterPoint + 1)) + e;
}

// from_chars refuses denormal results; they are still numbers. Scale the
// text up into the normal range, convert, and scale back by a power of two.
Extended Denormal(const std::string& s)
{
    std::string scaled = s;
    long long e = 0;
    if (auto epos = scaled.find('e'); epos != std::string::npos) {
        e = std::strtoll(scaled.c_str() + epos + 1, nullptr, 10);
        scaled.erase(epos);
    }
    scaled += "e" + std::to_string(e + 80);
    Extended w = 0;
    if (ExtendedFromChars(scaled.data(), scaled.data() + scaled.size(), w) != std::errc())
        return 0;
    // 10^80 = 2^80 * 5^80: divide by 5^80 in the normal range, then by 2^80.
    return ldexp(w / pow(Extended(5), Extended(80)), -80);
}

} // namespace

TextConversion TextToExtended(std::string_view text, Extended& value, char separator)
{
    std::string s;
    if (!Normalise(text, separator, s))
        return TextConversion::NotANumber;
    Extended v = 0;
    const std::errc ec = ExtendedFromChars(s.data(), s.data() + s.size(), v);
    if (ec == std::errc()) {
        value = v;
        return TextConversion::Ok;
    }
    if (ec == std::errc::result_out_of_range) {
        const auto lead = LeadingExponent(s);
        if (lead && *lead > 0)
            return TextConversion::Overflow;
        value = (lead && *lead >= -4952) ? Denormal(s) : 0.0L;
        return TextConversion::Ok;
    }
    return TextConversion::NotANumber;
}

TextConversion TextToExtended(std::string_view text, Extended& value)
{
    return TextToExtended(text, value, DecimalSeparator());
}

} // namespace plotwerk
