// Formula texts the analysis writes (derivatives, with "." as their decimal
// point) made readable by the formula engine under the user's separator.
#pragma once

#include <string>

namespace plotwerk {

// text with every "." replaced by separator: the formula language has no
// other use for either character.
std::string LocalFormula(const std::string& text, char separator);

} // namespace plotwerk
