// The value table as the window shows and copies it: cells with the user's
// separator, 10 significant digits on screen, every digit in the copy,
// which is tab-separated so that it pastes into a spreadsheet of the same
// language.
#pragma once

#include "analysis/value_table.h"

#include <functional>
#include <string>

namespace plotwerk {

// The header cells of the copy: "x", then "f1", "f2", "f3" for the table's
// columns.
std::vector<std::string> ValueTableHeader(const analysis::ValueTable& table);

// Formulas longer than this many characters are cut in the window's
// column titles.
constexpr std::size_t kLongestTitleFormula = 40;

// The window's column titles: "x", then each formula's field and text,
// "f1: x^2-4"; the text without its outer blanks, and cut to
// kLongestTitleFormula characters with "…" where it is longer.
std::vector<std::string> ValueTableTitles(const analysis::ValueTable& table);

// The shown text of row's x (column 0) or of a formula's value (1 …);
// empty where the formula is undefined, "0" where the value is within its
// rounding bound of 0.
std::string ValueTableCell(const analysis::ValueTable& table, std::size_t row, std::size_t column,
                           char separator);

// Per column (x first), the row whose shown cell is widest, the width
// being the sum of each character's advance: the cell the column must fit.
// 0 for a table without rows.
std::vector<std::size_t> ValueTableWidestRows(const analysis::ValueTable& table, char separator,
                                              const std::function<int(char)>& advance);

// Header and rows, cells separated by tabs, rows ended by "\n", numbers
// with every digit and the separator.
std::string ValueTableTabText(const analysis::ValueTable& table, char separator);

} // namespace plotwerk
