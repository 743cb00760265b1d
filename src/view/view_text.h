// The texts of values read off the plot: with as many digits as tell
// neighbouring pixels apart (and the values such texts stand for), the
// user's decimal separator, and the range ends zoom and pan write into the
// fields, as short as a pixel allows.
#pragma once

#include <string>

namespace plotwerk {

// Decimal places (negative: tens, hundreds, ...) that tell values one pixel
// apart from each other: the fewest places whose unit is no larger than the
// pixel.
int DecimalsFor(double pixelSize);

// value rounded to `decimals` places, without trailing zeros after the
// separator ("1,25", "-3", "1200"); very large or very small values in
// scientific notation with as many significant digits ("1,5e+20").
std::string DecimalText(double value, int decimals, char separator);

// A value as read at a pixel of the given size.
std::string PixelValueText(double value, double pixelSize, char separator);

// The value DecimalText writes with `decimals` places, read back: value
// rounded to them.
double RoundedTo(double value, int decimals);

// The fewest decimal places (negative: tens, hundreds, ...) DecimalText
// writes value with exactly.
int ExactDecimals(double value);

// A value with the digits a pixel of the given size needs, or as many more
// as write it exactly, so that the text read back is the value itself
// (a value rounded to a pixel's digits, or a multiple of a finer step).
std::string ExactPixelText(double value, double pixelSize, char separator);

// A value with up to `digits` significant digits ("1,5625", "3,333333333").
std::string SignificantText(double value, int digits, char separator);

// A range end rounded to the fewest significant digits that stay within
// `tolerance` of it, as its value and its text for a numeric field.
struct RoundedValue {
    double Value = 0;
    std::string Text;
};
RoundedValue RoundWithin(double value, double tolerance, char separator);

} // namespace plotwerk
