// Formula texts between decimal separators: a document stores its formulas
// with '.', the window shows and takes them with the user's separator, and
// plotwerk-render reads them with the separator of its run.
#pragma once

#include <string>
#include <string_view>

namespace plotwerk {

// The text with the separator of every number token changed from `from` to
// `to`, the tokens found by the scanner's rules: a number begins with a
// digit that does not stand inside a name and runs over digits, one
// separator, digits, then "e" or "E" with an optional sign and digits.
// Every other byte stays as it is, so a malformed text keeps its form.
std::string WithNumberSeparator(std::string_view formula, char from, char to);

} // namespace plotwerk
