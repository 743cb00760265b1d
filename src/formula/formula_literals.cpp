// Converts the expression tree's leaf texts into numbers and names.
#include "formula/formula_literals.h"

#include "formula/math_errors.h"
#include "formula/text_to_extended.h"

#include <charconv>

namespace plotwerk::formula {

Extended LiteralValue(const std::string& literal)
{
    Extended value = 0;
    // Any outcome but Ok ends in the exception, so value is returned only after a successful
    // conversion.
    if (TextToExtended(literal, value) != TextConversion::Ok)
        throw EConvertError(literal);
    return value;
}

long VariableIndex(const std::string& text)
{
    long index = -1;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), index);
    // The whole text must be consumed: "12" gives 12, but "12a" stops at the a and yields -1, as
    // do an empty text and a number too large for long.
    if (ec != std::errc() || ptr != text.data() + text.size())
        return -1;
    return index;
}

} // namespace plotwerk::formula
