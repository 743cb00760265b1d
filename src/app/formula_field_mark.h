// A term field that shows its formula's fault on itself, without taking
// the focus or interrupting the typing: a red frame, the line as tool tip
// and as the accessible description a screen reader reads out.
#pragma once

#include <QString>

class QLineEdit;

namespace plotwerk {

// Marks the field with the line, or takes the marks away for an empty one.
void MarkFormulaField(QLineEdit& field, const QString& message);

} // namespace plotwerk
