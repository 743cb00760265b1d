// The pieces of JSON text every writer of the program shares (plot
// documents, the special points): strings escaped and valid UTF-8 whatever
// the bytes, numbers as the shortest text that reads back as the same
// Extended, and the UTF-8 check the document reader's messages need.
#pragma once

#include "formula/extended.h"

#include <string>
#include <string_view>

namespace plotwerk {

// Whether text is well-formed UTF-8 (no overlong forms, no surrogates,
// nothing beyond U+10FFFF, no sequence cut short).
bool ValidUtf8(std::string_view text);

// text as a JSON string with its quotes: '"', '\\' and the control
// characters escaped; bytes that are not valid UTF-8 become U+FFFD, so that
// the document is valid UTF-8 whatever it was given.
std::string JsonString(std::string_view text);

// value as a JSON number (ShortestText); "null" for NaN and the
// infinities, which JSON cannot hold.
std::string JsonNumber(Extended value);

} // namespace plotwerk
