// Changes the decimal separator of a formula's numbers, token by token as
// the scanner reads them, so that a name such as "x1" or an operator
// never changes.
#include "formula/number_separator.h"

namespace plotwerk {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '_';
}

} // namespace

std::string WithNumberSeparator(std::string_view formula, char from, char to)
{
    std::string text(formula);
    const std::size_t end = text.size();
    const auto digits = [&](std::size_t& i) {
        while (i < end && IsDigit(text[i]))
            ++i;
    };
    std::size_t i = 0;
    while (i < end) {
        if (IsDigit(text[i])) {
            digits(i);
            // The scanner takes the separator into the number even where no
            // digit follows ("1,+x"): it is the number's, malformed or not.
            if (i < end && text[i] == from) {
                text[i++] = to;
                digits(i);
            }
            if (i < end && (text[i] == 'e' || text[i] == 'E')) {
                ++i;
                if (i < end && (text[i] == '+' || text[i] == '-'))
                    ++i;
                digits(i);
            }
        } else if (IsNameChar(text[i])) {
            // A name runs over letters, digits and '_': its digits are no
            // number.
            while (i < end && IsNameChar(text[i]))
                ++i;
        } else {
            ++i;
        }
    }
    return text;
}

} // namespace plotwerk
