// The value table as the window shows and copies it: cells with the user's
// separator, 10 significant digits on screen, every digit in the copy,
// which is tab-separated so that it pastes into a spreadsheet of the same
// language.
#pragma once

#include "analysis/value_table.h"

#include <string>

namespace plotwerk {

// The header cells: "x", then "f1", "f2", "f3" for the table's columns.
std::vector<std::string> ValueTableHeader(const analysis::ValueTable& table);

// The shown text of row's x (column 0) or of a formula's value (1 …);
// empty where the formula is undefined.
std::string ValueTableCell(const analysis::ValueTable& table, std::size_t row, std::size_t column,
                           char separator);

// Header and rows, cells separated by tabs, rows ended by "\n", numbers
// with every digit and the separator.
std::string ValueTableTabText(const analysis::ValueTable& table, char separator);

} // namespace plotwerk
