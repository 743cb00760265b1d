// Extended numbers as the shortest decimal text that reads back as the same
// number: what files meant for other programs (JSON, CSV, documents) hold.
#pragma once

#include "formula/extended.h"

#include <string>

namespace plotwerk {

// The fewest significant digits (1 to 21) whose correctly rounded decimal
// reads back through ExtendedFromChars as exactly value, in the C locale's
// form: plain decimals for decimal exponents from -5 to 20 ("0.1", "-3.27",
// "1500"), otherwise "d.ddde-XX" ("1.5e-30", "2e+25"). Zero is "0" ("-0"
// for negative zero). Not for NaN or infinities, which no such file can
// hold: those come out as "nan" and "inf".
std::string ShortestText(Extended value);

} // namespace plotwerk
