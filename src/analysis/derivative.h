// Symbolic derivatives of formulas: built from the parsed tree for every
// operator and function of the formula language, simplified so that a
// person can read them, and written back as formula text.
#pragma once

#include <optional>
#include <string>

namespace plotwerk::analysis {

// The derivative of the formula with respect to x, as text in the formula
// language with "." as its decimal point: setting that text as a formula
// computes f'. std::nullopt when the formula is malformed or empty.
std::optional<std::string> DerivativeText(const std::string& formula);

} // namespace plotwerk::analysis
