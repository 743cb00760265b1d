// Writes the value table as CSV.
#include "analysis_text/value_table_csv.h"

#include "formula/extended_text.h"

namespace plotwerk {

std::string ValueTableCsv(const analysis::ValueTable& table)
{
    std::string out = "x";
    for (const int column : table.Columns)
        out += ",f" + std::to_string(column);
    out += "\r\n";
    for (std::size_t row = 0; row < table.Xs.size(); ++row) {
        out += ShortestText(table.Xs[row]);
        for (std::size_t column = 0; column < table.Columns.size(); ++column) {
            out += ',';
            const std::optional<Extended>& value = table.Values[row][column];
            // A value CSV cannot hold as a number is as undefined as none.
            if (value && isfinite(*value))
                out += ShortestText(*value);
        }
        out += "\r\n";
    }
    return out;
}

} // namespace plotwerk
