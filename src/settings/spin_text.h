// How a numeric field turns its text into a number and a number into its
// text. The text is the field's only storage, so these two directions decide
// everything the program ever reads from a field.
#pragma once

#include "formula/extended.h"

#include <QString>

#include <optional>

namespace plotwerk {

enum class SpinValueType { Float, Integer };

// Whole numbers an integer field holds: the 32-bit range, so that every
// value read from such a field converts to int without overflow.
inline constexpr Extended kSpinIntegerMin = -2147483648.0L;
inline constexpr Extended kSpinIntegerMax = 2147483647.0L;

// The number the text stands for, or nothing when it does not convert.
// Float: optional sign, digits with the given decimal separator, optional
// exponent. Integer: optional sign and digits only, within the 32-bit range.
std::optional<Extended> ConvertSpinText(const QString& text, SpinValueType type, char separator);

// The field's value: the converted text, or minValue (truncated for integer
// fields) when the text does not convert. Never clamped.
Extended ReadSpinValue(const QString& text, SpinValueType type, Extended minValue, char separator);

// The text a field shows for a value that is already clamped. Float: fixed
// point with two decimals after rounding to 15 significant digits (ties away
// from zero); beyond 15 integer digits, scientific notation with 15
// significant digits. Integer: rounded half to even, held to the 32-bit range.
// Not-a-number and infinities are not expected here: NaN writes as 0, an
// infinity as the largest finite number of its sign.
QString FormatSpinValue(Extended value, SpinValueType type, char separator);

} // namespace plotwerk
