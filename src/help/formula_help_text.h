// The German help text on the formula language: syntax, operators, every
// function under all its names, and examples. The function names come from
// the formula engine's own table, so the help lists exactly what the
// parser accepts.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace plotwerk {

// What a function does, in a few German words; empty for a kind that has
// no description (a function added to the engine without one).
QString FunctionDescription(std::uint32_t kind);

// The examples of the help, numbers written with the given decimal
// separator; each is a formula the engine accepts.
QStringList FormulaHelpExamples(char decimalSeparator);

// The whole help as HTML for a text browser; numbers written with the
// given decimal separator (the one the formula fields expect).
QString FormulaHelpHtml(char decimalSeparator);

} // namespace plotwerk
