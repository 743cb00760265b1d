// The top level of a JSON object as a list of entries, each with the line
// its key stands on and its value's own text: numbers keep every digit, so
// that an 80-bit number reads back exactly. Values that are objects or
// arrays are skipped (only their kind is kept).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plotwerk {

enum class JsonKind { String, Number, Boolean, Null, Object, Array };

struct JsonEntry {
    std::string Key;
    std::size_t Line = 0;
    JsonKind Kind = JsonKind::Null;
    std::string Text; // a string's value (UTF-8) or a number's text as written
    bool Boolean = false;
};

// Why the text is no JSON object this reader takes: in German, with the
// line (0: none) and the key (empty: none) it belongs to.
struct JsonFault {
    std::size_t Line = 0;
    std::string Key;
    std::string Detail;
};

struct JsonEntries {
    std::vector<JsonEntry> Entries; // in the order they stand
    bool IsObject = false;          // the text's value is an object
    std::optional<JsonFault> Fault;
};

// Values nested deeper than this are refused rather than skipped.
inline constexpr int kLargestJsonDepth = 32;

// Strict JSON (RFC 8259) in UTF-8, a byte-order mark allowed; a key that
// stands twice in the top-level object is a fault. A text whose value is not
// an object gives IsObject false and no entries.
JsonEntries ReadJsonEntries(std::string_view text);

} // namespace plotwerk
