// The value table as CSV (RFC 4180), as plotwerk-render --format csv and the
// window's "Speichern..." write it.
#pragma once

#include "analysis/value_table.h"

#include <string>

namespace plotwerk {

// A header row "x,f1,f2,f3" with one column per formula of the table (named
// by its field number), then one row per x; cells separated by ",", rows
// ended by CR LF; numbers as the shortest C-locale text that reads back as
// the same Extended, an empty cell where a formula is undefined. No cell
// ever needs quotes.
std::string ValueTableCsv(const analysis::ValueTable& table);

} // namespace plotwerk
