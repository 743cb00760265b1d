// The leaf texts of the expression tree turned into values: number literals
// with the process-wide decimal separator, variable indices as integers.
#pragma once

#include "formula/extended.h"

#include <string>

namespace plotwerk::formula {

// The literal's value; throws EConvertError naming the literal when it lies
// beyond the extended range (or is no number at all). Magnitudes below the
// smallest denormal yield 0.
Extended LiteralValue(const std::string& literal);

// The index a variable node carries; -1 for anything that is not one.
long VariableIndex(const std::string& text);

} // namespace plotwerk::formula
