// The two pieces of JSON text that need care: strings (escaped, valid
// UTF-8 whatever the bytes) and numbers (the shortest text that reads back
// as the same Extended).
#pragma once

#include "formula/extended.h"

#include <string>
#include <string_view>

namespace plotwerk {

// text as a JSON string with its quotes: '"', '\\' and the control
// characters escaped; bytes that are not valid UTF-8 become U+FFFD, so that
// the document is valid UTF-8 whatever it was given.
std::string JsonString(std::string_view text);

// value as a JSON number (ShortestText); "null" for NaN and the
// infinities, which JSON cannot hold.
std::string JsonNumber(Extended value);

} // namespace plotwerk
