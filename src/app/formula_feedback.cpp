// Builds the window's German messages for a malformed formula.
#include "app/formula_feedback.h"

#include "formula/formula_fault.h"
#include "plot/curves.h"

namespace plotwerk {

FormulaFeedback::FormulaFeedback() { PrepareVariables(FEngine); }

void FormulaFeedback::SetTerm(int field, const QString& term)
{
    FEngine.SetFormula(term.toStdString());
    const TFormulaFault& fault = FEngine.Fault();
    QString& message = FMessages.at(std::size_t(field));
    message.clear();
    // An empty field (blanks alone look empty too) is no error: it simply
    // draws no curve.
    if (fault && fault.Reason != TFaultReason::EmptyFormula)
        message = QStringLiteral("Formel %1, Zeichen %2: %3")
                      .arg(field + 1)
                      .arg(fault.Position + 1)
                      .arg(QString::fromStdString(FaultText(fault)));
}

QString FormulaFeedback::StatusText(int focusedField) const
{
    if (focusedField >= 0)
        return Message(focusedField);
    for (const QString& message : FMessages)
        if (!message.isEmpty())
            return message;
    return {};
}

} // namespace plotwerk
