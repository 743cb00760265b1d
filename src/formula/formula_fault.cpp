// Puts a formula's fault into German words.
#include "formula/formula_fault.h"

#include "formula/decimal_separator.h"

namespace plotwerk {

namespace {

// „text“
std::string Quoted(const std::string& text) { return "\xE2\x80\x9E" + text + "\xE2\x80\x9C"; }

// A number that breaks off at a point or comma is most often written with
// the other language's separator: say which one the formulas use.
std::string SeparatorHint(const std::string& number)
{
    if (number.empty())
        return {};
    const char last = number.back();
    if ((last != '.' && last != ',') || last == DecimalSeparator())
        return {};
    return " (das Dezimaltrennzeichen ist " + Quoted(std::string(1, DecimalSeparator())) + ")";
}

} // namespace

std::string FaultText(const TFormulaFault& fault)
{
    switch (fault.Reason) {
    case TFaultReason::None: return {};
    case TFaultReason::UnknownName: return "unbekannter Name " + Quoted(fault.Subject);
    case TFaultReason::MissingOperand: return "Operand fehlt";
    case TFaultReason::MissingOpen: return Quoted("(") + " fehlt";
    case TFaultReason::MissingClose: return Quoted(")") + " fehlt";
    case TFaultReason::SurplusClose: return Quoted(")") + " zu viel";
    case TFaultReason::UnexpectedCharacter: return "unerwartetes Zeichen " + Quoted(fault.Subject);
    case TFaultReason::BadNumber:
        return "Zahl " + Quoted(fault.Subject) + " nicht lesbar" + SeparatorHint(fault.Subject);
    case TFaultReason::EmptyFormula: return "Formel ist leer";
    }
    return {};
}

std::int32_t CharacterIndex(const std::string& text, std::size_t bytes)
{
    std::int32_t characters = 0;
    for (std::size_t i = 0; i < bytes && i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            ++characters;
    return characters;
}

} // namespace plotwerk
