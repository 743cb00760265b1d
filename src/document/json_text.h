// The pieces of JSON text the document writer puts out, and the UTF-8 check
// the reader's messages need.
#pragma once

#include <string>
#include <string_view>

namespace plotwerk {

// Whether text is well-formed UTF-8 (no overlong forms, no surrogates).
bool ValidUtf8(std::string_view text);

// text as a JSON string in quotes: quote, backslash and control characters
// escaped, everything else as it is; a byte that is not part of well-formed
// UTF-8 becomes U+FFFD, so that the result is always valid JSON.
std::string JsonString(std::string_view text);

} // namespace plotwerk
