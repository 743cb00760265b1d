// Marks the faulty part of a malformed formula on its input field.
#include "app/formula_field_mark.h"

#include <QLineEdit>

namespace plotwerk {

void MarkFormulaField(QLineEdit& field, const QString& message)
{
    // The tool tip tells whether the field is marked, and with what: a
    // keystroke that leaves the line as it was restyles nothing.
    if (field.toolTip() == message)
        return;
    field.setToolTip(message);
    field.setAccessibleDescription(message);
    field.setStyleSheet(
        message.isEmpty() ? QString() : QStringLiteral("QLineEdit { border: 2px solid #E00000; }"));
}

} // namespace plotwerk
