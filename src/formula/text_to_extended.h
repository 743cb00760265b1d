// Text to extended conversion with the program's decimal separator,
// independent of the C library's locale (Qt may switch that to German).
#pragma once

#include "formula/extended.h"

#include <string_view>

namespace plotwerk {

enum class TextConversion {
    Ok,         // value holds the number; magnitudes below the smallest
                // denormal come out as 0, as the number format rounds them
    NotANumber, // the text is not a number of the accepted form
    Overflow,   // a well-formed number beyond the extended range
};

// Accepts the whole text as: optional sign, digits, optionally the decimal
// separator and more digits, optionally "e" or "E" with an optional sign and
// at least one digit. At least one digit must stand before the exponent, on
// either side of the separator ("5." and ".5" convert). Leading and trailing
// blanks are allowed.
TextConversion TextToExtended(std::string_view text, Extended& value, char separator);

// The same with the process-wide DecimalSeparator().
TextConversion TextToExtended(std::string_view text, Extended& value);

} // namespace plotwerk
