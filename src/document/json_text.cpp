// JSON strings out, UTF-8 checked.
#include "document/json_text.h"

#include <cstdint>
#include <cstdio>

namespace plotwerk {

namespace {

// The length of the well-formed UTF-8 sequence at text[i], 0 if there is
// none.
std::size_t SequenceAt(std::string_view text, std::size_t i)
{
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t more = 0;
    std::uint32_t code = c;
    if (c < 0x80)
        return 1;
    // The lead byte gives the count of continuation bytes and the code's top bits. C0 and C1 could
    // only begin overlong forms and F5 upwards only codes beyond U+10FFFF, so they are refused
    // here.
    if (c >= 0xC2 && c <= 0xDF)
        more = 1, code = c & 0x1Fu;
    else if (c >= 0xE0 && c <= 0xEF)
        more = 2, code = c & 0x0Fu;
    else if (c >= 0xF0 && c <= 0xF4)
        more = 3, code = c & 0x07u;
    else
        return 0;
    // Callers keep i below the size, so the subtraction cannot wrap. A sequence cut off by the end
    // of the text is refused before its missing bytes are read.
    if (more >= text.size() - i)
        return 0;
    for (std::size_t k = 1; k <= more; ++k) {
        const auto d = static_cast<unsigned char>(text[i + k]);
        if ((d & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: C3 A9 starts with 3 and gives 3 * 64 + 41 = 233,
        // U+00E9.
        code = code << 6 | (d & 0x3Fu);
    }
    // Lead bytes alone do not exclude these: E0 80 80 is an overlong 0, ED A0 80 the surrogate
    // D800, and F4 90 80 80 gives 110000, past the last code point.
    if ((more == 2 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
        (more == 3 && (code < 0x10000 || code > 0x10FFFF)))
        return 0;
    return more + 1;
}

} // namespace

bool ValidUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = SequenceAt(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string JsonString(std::string_view text)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = SequenceAt(text, i);
        const char c = text[i];
        if (length == 0) {
            out += "\uFFFD";
            // Only the one bad byte is skipped, so a valid character right after it is kept.
            ++i;
            continue;
        }
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            // The cast matters where char is signed: a lead byte such as C3 would be negative and
            // be taken for a control character.
            out += "\\t";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(c));
            out += escaped;
        } else {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    out += '"';
    return out;
}

} // namespace plotwerk
