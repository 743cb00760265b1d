// A document's texts and numbers written into the window's fields: only a
// different value is written, and a number is never rounded to the digits
// its field shows. Formulas change their decimal separator on the way: the
// document holds them with '.', the fields with the user's.
#pragma once

#include "formula/extended.h"

#include <string>

class QLineEdit;

namespace plotwerk {

class SpinEdit;

// Writes text unless the field holds it already, so the cursor of the field
// being typed into stays where it is.
void SetFieldText(QLineEdit* field, const std::string& text);

// A formula field's text as the document holds it: numbers with '.'.
std::string DocumentFormula(const std::string& fieldText);

// Writes a document's formula with the window's separator, unless the
// field holds that formula already: a text the user typed with the other
// separator ("0.5" on a German desktop) stays as typed until the formula
// really changes.
void SetFormulaField(QLineEdit* field, const std::string& formula);

// Writes value unless the field holds it already: in the field's own form
// ("2.50") where that holds it exactly, else as the shortest text that does.
void SetFieldValue(SpinEdit* field, Extended value);

} // namespace plotwerk
