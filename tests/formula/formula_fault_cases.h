// Malformed formulas with the fault each one has: the reason, the 0-based
// character where it lies and the German words for it. The engine, the
// window and plotwerk-render are each tested against this one table; the
// formulas assume "." as the decimal separator and the variables "x" and
// "pi", as the plot renderer sets them.
#pragma once

#include "formula/formula_fault.h"

namespace plotwerk::test {

// What the engine makes of the text besides the fault.
enum class ParseState { Rejected, Unbalanced, Accepted };

struct FaultCase {
    const char* Formula; // UTF-8
    TFaultReason Reason;
    int Position; // 0-based, in characters
    const char* Text;
    ParseState State;
};

inline constexpr FaultCase kFaultCases[] = {
    {"sinx", TFaultReason::UnknownName, 0, "unbekannter Name „sinx“", ParseState::Accepted},
    {"2*y+1", TFaultReason::UnknownName, 2, "unbekannter Name „y“", ParseState::Accepted},
    {"tan(x)", TFaultReason::UnknownName, 0, "unbekannter Name „tan“", ParseState::Rejected},
    {"x^2+(", TFaultReason::MissingOperand, 5, "Operand fehlt", ParseState::Rejected},
    {"2+ ", TFaultReason::MissingOperand, 3, "Operand fehlt", ParseState::Rejected},
    {"sin()", TFaultReason::MissingOperand, 4, "Operand fehlt", ParseState::Rejected},
    {"x^2^", TFaultReason::MissingOperand, 4, "Operand fehlt", ParseState::Rejected},
    {"2*/3", TFaultReason::MissingOperand, 2, "Operand fehlt", ParseState::Rejected},
    {"2^()", TFaultReason::MissingOperand, 3, "Operand fehlt", ParseState::Rejected},
    {"sin", TFaultReason::MissingOpen, 3, "„(“ fehlt", ParseState::Rejected},
    {"sin x", TFaultReason::MissingOpen, 4, "„(“ fehlt", ParseState::Rejected},
    {"sin(x", TFaultReason::MissingClose, 5, "„)“ fehlt", ParseState::Unbalanced},
    {"((x)*2", TFaultReason::MissingClose, 6, "„)“ fehlt", ParseState::Unbalanced},
    {"2^(1/2)", TFaultReason::MissingClose, 4, "„)“ fehlt", ParseState::Rejected},
    {"x)+1", TFaultReason::SurplusClose, 1, "„)“ zu viel", ParseState::Unbalanced},
    {"x+)", TFaultReason::SurplusClose, 2, "„)“ zu viel", ParseState::Rejected},
    {"2x", TFaultReason::UnexpectedCharacter, 1, "unerwartetes Zeichen „x“", ParseState::Rejected},
    {"(x)(x)", TFaultReason::UnexpectedCharacter, 3, "unerwartetes Zeichen „(“",
     ParseState::Rejected},
    {"1 000", TFaultReason::UnexpectedCharacter, 2, "unerwartetes Zeichen „0“",
     ParseState::Rejected},
    {"2*-3", TFaultReason::UnexpectedCharacter, 2, "unerwartetes Zeichen „-“",
     ParseState::Rejected},
    {"2^sin(x)", TFaultReason::UnexpectedCharacter, 2, "unerwartetes Zeichen „s“",
     ParseState::Rejected},
    {"x#2", TFaultReason::UnexpectedCharacter, 1, "unerwartetes Zeichen „#“", ParseState::Rejected},
    {"x*ä+1", TFaultReason::UnexpectedCharacter, 2, "unerwartetes Zeichen „ä“",
     ParseState::Rejected},
    {"5.", TFaultReason::BadNumber, 2, "Zahl „5.“ nicht lesbar", ParseState::Rejected},
    {"x+1e+", TFaultReason::BadNumber, 5, "Zahl „1e+“ nicht lesbar", ParseState::Rejected},
    {"2*1,5", TFaultReason::BadNumber, 3,
     "Zahl „1,“ nicht lesbar (das Dezimaltrennzeichen ist „.“)", ParseState::Rejected},
    {"", TFaultReason::EmptyFormula, 0, "Formel ist leer", ParseState::Rejected},
    {"   ", TFaultReason::EmptyFormula, 0, "Formel ist leer", ParseState::Rejected},
};

// Well-formed formulas, some undefined everywhere on -10...10 or in part:
// no fault at all.
inline constexpr const char* kWellFormed[] = {
    "sin(x)", "ln(-x-20)", "x ", "2^(-1)", "-2^2", "PI*X", "h(x)", "+x", "1e3", "(x)", "sqrt(x)/0",
};

} // namespace plotwerk::test
