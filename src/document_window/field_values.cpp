// The fields set to a document's values without losing a digit.
#include "document_window/field_values.h"

#include "formula/decimal_separator.h"
#include "formula/extended_text.h"
#include "formula/number_separator.h"
#include "settings/spin_text.h"
#include "widgets/spin_edit.h"
#include "widgets/spin_rules.h"

#include <QLineEdit>

namespace plotwerk {

void SetFieldText(QLineEdit* field, const std::string& text)
{
    const QString wanted = QString::fromStdString(text);
    if (field->text() != wanted)
        field->setText(wanted);
}

// The reverse of the conversion SetFormulaField writes with: where the separator is ',', "0,5" in
// the field becomes "0.5".
std::string DocumentFormula(const std::string& fieldText)
{
    return WithNumberSeparator(fieldText, DecimalSeparator(), '.');
}

void SetFormulaField(QLineEdit* field, const std::string& formula)
{
    if (DocumentFormula(field->text().toStdString()) != formula)
        SetFieldText(field, WithNumberSeparator(formula, '.', DecimalSeparator()));
}

void SetFieldValue(SpinEdit* field, Extended value)
{
    // NaN never equals itself, so it always passes this test and reaches SetValue below.
    if (field->Value() == value)
        return;
    // Only a finite Float value within the limits goes on to the exact text below; whole-number
    // fields, infinities, NaN and values that clamping would change go through SetValue.
    const SpinLimits limits{field->ValueType(), field->MinValue(), field->MaxValue()};
    if (field->ValueType() == SpinValueType::Integer || !isfinite(value) ||
        ClampSpinValue(value, limits) != value) {
        field->SetValue(value);
        return;
    }
    // A document's value is never rounded to the two decimals the field
    // writes.
    const char separator = DecimalSeparator();
    QString text = FormatSpinValue(value, SpinValueType::Float, separator);
    // Reading the text back shows whether two decimals were enough: 2.5 survives as "2.50", but
    // 0.125 does not and becomes "0.125", or "0,125" where the separator is ','.
    if (ConvertSpinText(text, SpinValueType::Float, separator) != value)
        text =
            QString::fromStdString(ShortestText(value)).replace(u'.', QChar::fromLatin1(separator));
    field->SetText(text);
}

} // namespace plotwerk
