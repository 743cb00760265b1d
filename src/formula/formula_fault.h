// Where and why a formula does not plot as typed: the first fault the
// scanner and parser meet, as a reason from a small fixed set and the
// character where the user would mend it, with the reason in German words.
#pragma once

#include <cstdint>
#include <string>

namespace plotwerk {

enum class TFaultReason : std::uint8_t {
    None,
    UnknownName,         // a name that is neither a function nor in Variables
    MissingOperand,      // an operator, ")" or the end where a value belongs
    MissingOpen,         // a function name not followed by "("
    MissingClose,        // a "(" left open
    SurplusClose,        // a ")" that closes nothing
    UnexpectedCharacter, // a character that cannot stand where it stands
    BadNumber,           // a number literal that breaks off
    EmptyFormula,        // nothing but blanks
};

struct TFormulaFault {
    TFaultReason Reason = TFaultReason::None;
    // 0-based index of the character (not the byte: the text is UTF-8)
    // where the fault lies; -1 when there is none.
    std::int32_t Position = -1;
    // What the reason names: the unknown name, the unexpected character or
    // the number as far as it was read; UTF-8.
    std::string Subject;

    explicit operator bool() const { return Reason != TFaultReason::None; }
};

// The reason in German, e.g. „unbekannter Name „sinx““ or „„)“ fehlt“;
// empty for no fault. UTF-8.
std::string FaultText(const TFormulaFault& fault);

// The number of characters in the first bytes of a UTF-8 text.
std::int32_t CharacterIndex(const std::string& text, std::size_t bytes);

} // namespace plotwerk
