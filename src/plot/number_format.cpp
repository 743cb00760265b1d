// Formats numbers in the general format with 15 significant digits.
#include "plot/number_format.h"

#include "formula/decimal_separator.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace plotwerk {

std::string FormatFloatGeneral(Extended value)
{
    if (isnan(value))
        return "NAN";
    if (isinf(value))
        return value > 0 ? "INF" : "-INF";
    if (value == 0)
        return "0"; // also for -0: the sign of zero is never shown

    // The exact binary value rounded correctly to 15 digits; only digits
    // and the exponent are taken from its text.
    const std::string text = ScientificText(value, 14);
    std::string digits;
    const char* p = text.c_str();
    for (; *p && *p != 'e' && *p != 'E'; ++p)
        if (std::isdigit(static_cast<unsigned char>(*p)))
            digits += *p;
    const int exponent10 = *p ? std::atoi(p + 1) : 0;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    // Written as 0.d1d2... x 10^e.
    const int e = exponent10 + 1;
    const char separator = DecimalSeparator();
    std::string out = value < 0 ? "-" : "";
    if (e >= -3 && e <= 15) {
        if (e <= 0) {
            out += '0';
            out += separator;
            out.append(static_cast<size_t>(-e), '0');
            out += digits;
        } else if (static_cast<size_t>(e) >= digits.size()) {
            out += digits;
            out.append(static_cast<size_t>(e) - digits.size(), '0');
        } else {
            out.append(digits, 0, static_cast<size_t>(e));
            out += separator;
            out.append(digits, static_cast<size_t>(e));
        }
    } else {
        out += digits[0];
        if (digits.size() > 1) {
            out += separator;
            out.append(digits, 1);
        }
        out += 'E';
        out += std::to_string(e - 1);
    }
    return out;
}

} // namespace plotwerk
