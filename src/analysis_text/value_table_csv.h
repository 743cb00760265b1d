// The value table as CSV, as plotwerk-render --format csv and the window's
// "Speichern..." write it: RFC 4180 with the decimal point, or, for a
// spreadsheet that reads the decimal comma, ";" between the cells.
#pragma once

#include "analysis/value_table.h"

#include <string>

namespace plotwerk {

// How the cells are separated and the numbers written.
struct CsvDialect {
    char Delimiter = ',';
    char Separator = '.'; // the decimal separator
};

// RFC 4180: "," between the cells, "." in the numbers.
inline constexpr CsvDialect kRfc4180Csv{',', '.'};
// What a spreadsheet reads where the decimal separator is the comma.
inline constexpr CsvDialect kDecimalCommaCsv{';', ','};

// The dialect for numbers with the given decimal separator: the decimal
// comma's, or RFC 4180's for any other.
CsvDialect CsvDialectFor(char separator);

// A header row "x,f1,f2,f3" with one column per formula of the table (named
// by its field number), then one row per x; cells separated by the
// dialect's delimiter, rows ended by CR LF; numbers as the shortest text
// that reads back as the same Extended, with the dialect's separator, an
// empty cell where a formula is undefined. No cell ever needs quotes.
std::string ValueTableCsv(const analysis::ValueTable& table, CsvDialect dialect = kRfc4180Csv);

} // namespace plotwerk
