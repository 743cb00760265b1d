// The derivative an "f′" box draws: the formula's first derivative as
// text the formula engine reads under the user's separator, the same for
// the window and for plotwerk-render.
#pragma once

#include <optional>
#include <string>

namespace plotwerk {

// f′ of formula (written with separator as its decimal point) with the
// same separator; std::nullopt for an empty or malformed formula.
std::optional<std::string> DrawnDerivative(const std::string& formula, char separator);

} // namespace plotwerk
