// Numbers as the window shows them: with the user's decimal separator,
// either to 10 significant digits (the list and the table) or with every
// digit the number needs to read back exactly (what a copy carries).
#pragma once

#include "formula/extended.h"

#include <string>

namespace plotwerk {

// value rounded to digits significant digits, trailing zeros dropped;
// plain for decimal exponents from -5 to 14, else "d,ddde-XX". "-0" shows
// as "0"; NaN and infinities as "nan", "inf", "-inf".
std::string DigitsText(Extended value, int digits, char separator);

// ShortestText with separator for the decimal point.
std::string FullText(Extended value, char separator);

} // namespace plotwerk
