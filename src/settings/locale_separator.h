// The decimal separator the program takes from the user's locale; shared by
// the window and the command-line renderer.
#pragma once

namespace plotwerk {

// Takes the decimal separator of the user's locale for number texts; "."
// when the locale's is not one plain character.
void UseLocaleDecimalSeparator();

// The separator UseLocaleDecimalSeparator would take, without taking it.
char LocaleDecimalSeparator();

} // namespace plotwerk
