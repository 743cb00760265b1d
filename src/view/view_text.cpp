// Value texts with the digits a pixel needs, written with to_chars so that
// the C library's locale never decides the separator.
#include "view/view_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace plotwerk {

namespace {

std::string Chars(double value, std::chars_format format, int precision)
{
    std::array<char, 400> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, precision);
    return std::string(buffer.data(), result.ptr);
}

// Drops trailing zeros of a fraction (and the point they leave alone),
// keeping any exponent.
std::string WithoutTrailingZeros(std::string text)
{
    const std::size_t exponent = text.find('e');
    std::string tail = exponent == std::string::npos ? std::string() : text.substr(exponent);
    std::string mantissa = text.substr(0, exponent);
    if (mantissa.find('.') != std::string::npos) {
        while (mantissa.back() == '0')
            mantissa.pop_back();
        if (mantissa.back() == '.')
            mantissa.pop_back();
    }
    return mantissa + tail;
}

std::string Finished(std::string text, char separator)
{
    text = WithoutTrailingZeros(std::move(text));
    if (text == "-0")
        text = "0";
    std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

int DecimalExponent(double value)
{
    return static_cast<int>(std::floor(std::log10(std::fabs(value))));
}

} // namespace

int DecimalsFor(double pixelSize)
{
    if (!(pixelSize > 0) || !std::isfinite(pixelSize))
        return 0;
    // A hair of slack, so that a pixel of exactly 0.1 asks for one place
    // although its double lies a little below it.
    return static_cast<int>(std::ceil(-std::log10(pixelSize) - 1e-9));
}

std::string DecimalText(double value, int decimals, char separator)
{
    if (!std::isfinite(value))
        return Chars(value, std::chars_format::general, 6);
    if (value != 0) {
        const int exponent = DecimalExponent(value);
        if (exponent >= 15 || exponent < -5) {
            const int significant = std::clamp(exponent + decimals + 1, 1, 17);
            return Finished(Chars(value, std::chars_format::scientific, significant - 1),
                            separator);
        }
    }
    if (decimals >= 0)
        return Finished(Chars(value, std::chars_format::fixed, decimals), separator);
    const double unit = std::pow(10.0, -decimals);
    return Finished(Chars(std::round(value / unit) * unit, std::chars_format::fixed, 0), separator);
}

std::string PixelValueText(double value, double pixelSize, char separator)
{
    return DecimalText(value, DecimalsFor(pixelSize), separator);
}

double RoundedTo(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    const std::string text = DecimalText(value, decimals, '.');
    double rounded = 0;
    std::from_chars(text.data(), text.data() + text.size(), rounded);
    return rounded;
}

int ExactDecimals(double value)
{
    if (!std::isfinite(value) || value == 0)
        return 0;
    // From the places of the leading digit on; seventeen significant
    // digits write every double exactly.
    const int first = DecimalsFor(std::fabs(value));
    for (int decimals = first; decimals < first + 17; ++decimals)
        if (RoundedTo(value, decimals) == value)
            return decimals;
    return first + 17;
}

std::string ExactPixelText(double value, double pixelSize, char separator)
{
    return DecimalText(value, std::max(DecimalsFor(pixelSize), ExactDecimals(value)), separator);
}

std::string SignificantText(double value, int digits, char separator)
{
    if (!std::isfinite(value) || value == 0)
        return Finished(Chars(value, std::chars_format::general, digits), separator);
    const int exponent = DecimalExponent(value);
    if (exponent >= digits || exponent < -5)
        return Finished(Chars(value, std::chars_format::scientific, digits - 1), separator);
    return Finished(Chars(value, std::chars_format::fixed, std::max(0, digits - 1 - exponent)),
                    separator);
}

RoundedValue RoundWithin(double value, double tolerance, char separator)
{
    if (value == 0 || !std::isfinite(value))
        return {value, DecimalText(value, 0, separator)};
    // From a unit larger than the value itself (which may round it to 0)
    // down to every digit a double holds.
    const int exponent = DecimalExponent(value);
    for (int decimals = -exponent - 1; decimals < 17 - exponent; ++decimals) {
        const double rounded = RoundedTo(value, decimals);
        if (std::fabs(rounded - value) <= tolerance)
            return {rounded, DecimalText(value, decimals, separator)};
    }
    return {value, DecimalText(value, 17 - exponent, separator)};
}

} // namespace plotwerk
