// Writes the value table as CSV.
#include "analysis_text/value_table_csv.h"

#include "formula/extended_text.h"

namespace plotwerk {

namespace {

// Writes the table row by row into one string, x first and then one cell per formula column, with
// Number putting the dialect's separator into each value. Values is indexed by row and then by
// column, so it must cover the sizes of Xs and Columns.
std::string Number(Extended value, char separator)
{
    std::string text = ShortestText(value);
    for (char& c : text)
        if (c == '.')
            c = separator;
    return text;
}

} // namespace

CsvDialect CsvDialectFor(char separator)
{
    // With the decimal comma a "," between cells would split 1,5 into two.
    return separator == ',' ? kDecimalCommaCsv : kRfc4180Csv;
}

std::string ValueTableCsv(const analysis::ValueTable& table, CsvDialect dialect)
{
    std::string out = "x";
    // The brackets make a string first; a char added directly to the literal would move its
    // pointer.
    for (const int column : table.Columns)
        out += dialect.Delimiter + ("f" + std::to_string(column));
    out += "\r\n";
    for (std::size_t row = 0; row < table.Xs.size(); ++row) {
        out += Number(table.Xs[row], dialect.Separator);
        for (std::size_t column = 0; column < table.Columns.size(); ++column) {
            // Written before the value is looked at, so an undefined cell still holds its column's
            // place.
            out += dialect.Delimiter;
            const std::optional<Extended>& value = table.Values[row][column];
            // A value CSV cannot hold as a number is as undefined as none.
            if (value && isfinite(*value))
                out += Number(*value, dialect.Separator);
        }
        out += "\r\n";
    }
    return out;
}

} // namespace plotwerk
