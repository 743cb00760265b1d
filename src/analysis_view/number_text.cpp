// Numbers for the window's list and table.
#include "analysis_view/number_text.h"

#include "formula/extended_text.h"

#include <cstdlib>

namespace plotwerk {

namespace {

// Turns numbers into display text. FullText only swaps the point in the shortest exact text, while
// DigitsText takes rounded scientific notation apart into sign, figures and exponent and lays them
// out anew.
std::string WithSeparator(std::string text, char separator)
{
    for (char& c : text)
        if (c == '.')
            c = separator;
    return text;
}

} // namespace

std::string DigitsText(Extended value, int digits, char separator)
{
    // These have no figures and exponent to take apart. Minus zero also equals 0, so it loses its
    // sign here.
    if (!isfinite(value) || value == 0)
        return value == 0 ? "0" : ShortestText(value);
    // The figure before the point counts too, so 10 digits ask for 9 after it.
    const std::string scientific = ScientificText(value, digits - 1);
    const std::size_t e = scientific.find('e');
    const bool negative = scientific[0] == '-';
    std::string figures;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i)
        if (scientific[i] != '.')
            figures += scientific[i];
    // One figure must remain for the layouts below.
    while (figures.size() > 1 && figures.back() == '0')
        figures.pop_back();
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    const int count = int(figures.size());
    std::string out = negative ? "-" : "";
    // Figures 15 give 1.5e+20 for exponent 20, 0.015 for -2, 1500 for 3 and 1.5 for 0.
    if (exponent < -5 || exponent > 14) {
        out += figures.substr(0, 1);
        if (count > 1)
            out += separator + figures.substr(1);
        out += exponent < 0 ? "e-" : "e+";
        out += std::to_string(std::abs(exponent));
    } else if (exponent < 0) {
        out += "0" + std::string(1, separator) + std::string(std::size_t(-exponent - 1), '0') +
               figures;
    } else if (count <= exponent + 1) {
        out += figures + std::string(std::size_t(exponent + 1 - count), '0');
    } else {
        out += figures.substr(0, std::size_t(exponent + 1)) + separator +
               figures.substr(std::size_t(exponent + 1));
    }
    return out;
}

std::string FullText(Extended value, char separator)
{
    return WithSeparator(ShortestText(value), separator);
}

} // namespace plotwerk
