// The decimal separator of the user's locale, one setting for the whole
// process: the formula scanner, number conversion, value texts and the
// numeric fields all read it, so they always agree with each other.
#pragma once

namespace plotwerk {

// "." until the program (or a test) sets it.
char DecimalSeparator();
void SetDecimalSeparator(char separator);

} // namespace plotwerk
