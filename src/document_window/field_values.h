// A document's texts and numbers written into the window's fields: only a
// different value is written, and a number is never rounded to the digits
// its field shows.
#pragma once

#include "formula/extended.h"

#include <string>

class QLineEdit;

namespace plotwerk {

class SpinEdit;

// Writes text unless the field holds it already, so the cursor of the field
// being typed into stays where it is.
void SetFieldText(QLineEdit* field, const std::string& text);

// Writes value unless the field holds it already: in the field's own form
// ("2.50") where that holds it exactly, else as the shortest text that does.
void SetFieldValue(SpinEdit* field, Extended value);

} // namespace plotwerk
