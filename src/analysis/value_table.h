// The value table: x from A to B in steps of S, the value of each formula,
// nothing where a formula is undefined.
#pragma once

#include "analysis/expression.h"

#include "formula/extended.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace plotwerk::analysis {

struct ValueTable {
    std::vector<int> Columns; // field numbers (1..3) of the non-empty terms
    // The terms of the columns as typed, and their trees for the rounding
    // bound (nullptr where a term is malformed).
    std::vector<std::string> Formulas;
    std::vector<PExpr> Trees;
    // x_i = A + i*S, computed on the decimal texts of A and S and rounded
    // once (DecimalRows), not summed.
    std::vector<Extended> Xs;
    // Values[row][column]; std::nullopt where the formula is undefined
    // (or malformed).
    std::vector<std::vector<std::optional<Extended>>> Values;
};

// Rows a table may have at the most; more is refused as an error.
constexpr std::size_t kMostTableRows = 1000000;

// The number of rows of the table A..B by S (x_i = A + i*S <= B), or
// std::nullopt when S is not positive, A > B, or there would be more than
// kMostTableRows rows.
std::optional<std::size_t> ValueTableRows(Extended a, Extended b, Extended s);

// Requires ValueTableRows(a, b, s) to be a count.
ValueTable MakeValueTable(const std::array<std::string, 3>& terms, Extended a, Extended b,
                          Extended s);

// Whether the value in row and column (0 for the first formula) is no
// farther from 0 than rounding of x and of the evaluation may have moved it:
// sin(x) at the Extended nearest to pi, x^2-2 at the one nearest to its
// root. False where the value is undefined.
bool WithinRoundingOfZero(const ValueTable& table, std::size_t row, std::size_t column);

} // namespace plotwerk::analysis
