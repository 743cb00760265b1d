// The number format of the value texts: the general format with 15
// significant digits and the process-wide decimal separator. Every caller
// that writes a number the way the plot does goes through this function.
#pragma once

#include "formula/extended.h"

#include <string>

namespace plotwerk {

// Rounds to 15 significant digits and drops trailing zeros. Fixed notation
// for magnitudes from 0.0001 up to below 10^15, otherwise "E" notation with
// no "+" and no leading zeros in the exponent ("1E-5", "2,5E20"). Infinite
// and undefined values read "INF", "-INF" and "NAN".
std::string FormatFloatGeneral(Extended value);

} // namespace plotwerk
