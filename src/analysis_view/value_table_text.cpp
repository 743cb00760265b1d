// The value table's cells and clipboard text.
#include "analysis_view/value_table_text.h"

#include "analysis_view/number_text.h"

namespace plotwerk {

namespace {

// Cell text by the given number form; empty where undefined.
template <typename Form>
std::string Cell(const analysis::ValueTable& table, std::size_t row, std::size_t column,
                 const Form& form)
{
    if (column == 0)
        return form(table.Xs[row]);
    const std::optional<Extended>& value = table.Values[row][column - 1];
    return value && isfinite(*value) ? form(*value) : std::string();
}

} // namespace

std::vector<std::string> ValueTableHeader(const analysis::ValueTable& table)
{
    std::vector<std::string> header{"x"};
    for (const int column : table.Columns)
        header.push_back("f" + std::to_string(column));
    return header;
}

std::string ValueTableCell(const analysis::ValueTable& table, std::size_t row, std::size_t column,
                           char separator)
{
    return Cell(table, row, column,
                [separator](Extended v) { return DigitsText(v, 10, separator); });
}

std::string ValueTableTabText(const analysis::ValueTable& table, char separator)
{
    std::string out;
    const std::vector<std::string> header = ValueTableHeader(table);
    for (std::size_t c = 0; c < header.size(); ++c)
        out += (c ? "\t" : "") + header[c];
    out += '\n';
    for (std::size_t row = 0; row < table.Xs.size(); ++row) {
        for (std::size_t c = 0; c < header.size(); ++c)
            out += (c ? "\t" : "") +
                   Cell(table, row, c, [separator](Extended v) { return FullText(v, separator); });
        out += '\n';
    }
    return out;
}

} // namespace plotwerk
