// The value table's cells, titles and clipboard text.
#include "analysis_view/value_table_text.h"

#include "analysis_view/number_text.h"

namespace plotwerk {

namespace {

// Makes the table's texts in two number forms: ten digits for the window, every digit for the
// copy. Both go through Cell, which numbers columns as displayed, with x as 0, so formula columns
// are shifted by one against the table's Values. ValueTableWidestRows has to follow the same
// display rules as ValueTableCell, including the "0" for rounding residue, or the measured width
// would not fit what is shown.
constexpr int kShownDigits = 10;

// Cell text by the given number form; empty where undefined.
template <typename Form>
std::string Cell(const analysis::ValueTable& table, std::size_t row, std::size_t column,
                 const Form& form)
{
    if (column == 0)
        return form(table.Xs[row]);
    const std::optional<Extended>& value = table.Values[row][column - 1];
    // An infinite or NaN value is treated like a missing one.
    return value && isfinite(*value) ? form(*value) : std::string();
}

// The text without blanks at either end, cut after most characters (UTF-8
// sequences kept whole).
std::string Shortened(const std::string& text, std::size_t most)
{
    const std::size_t first = text.find_first_not_of(' ');
    // A text of blanks alone has no first character to cut from, and npos must not reach substr.
    if (first == std::string::npos)
        return {};
    const std::string trimmed = text.substr(first, text.find_last_not_of(' ') - first + 1);
    std::size_t characters = 0;
    for (std::size_t i = 0; i < trimmed.size(); ++i) {
        // UTF-8 continuation bytes have 10 as their top two bits, so counting the other bytes
        // counts characters: a two-byte "é" counts once.
        const bool starts = (static_cast<unsigned char>(trimmed[i]) & 0xC0) != 0x80;
        // The cut falls where character most + 1 begins. A text of exactly most characters stays
        // whole, and a cut one is most characters plus the ellipsis.
        if (starts && ++characters > most)
            return trimmed.substr(0, i) + "\u2026";
    }
    return trimmed;
}

// Adds up byte by byte, so a character of several bytes would be measured in pieces.
int Width(const std::string& text, const std::function<int(char)>& advance)
{
    int width = 0;
    for (const char c : text)
        width += advance(c);
    return width;
}

} // namespace

std::vector<std::string> ValueTableHeader(const analysis::ValueTable& table)
{
    std::vector<std::string> header{"x"};
    for (const int column : table.Columns)
        header.push_back("f" + std::to_string(column));
    return header;
}

std::vector<std::string> ValueTableTitles(const analysis::ValueTable& table)
{
    std::vector<std::string> titles{"x"};
    for (std::size_t c = 0; c < table.Columns.size(); ++c) {
        // Formulas may be shorter than Columns; such a column, like one with a blank formula, is
        // titled by its field alone, as "f2".
        const std::string formula =
            c < table.Formulas.size() ? Shortened(table.Formulas[c], kLongestTitleFormula) : "";
        titles.push_back("f" + std::to_string(table.Columns[c]) +
                         (formula.empty() ? "" : ": " + formula));
    }
    return titles;
}

std::string ValueTableCell(const analysis::ValueTable& table, std::size_t row, std::size_t column,
                           char separator)
{
    // A value rounding alone may have made shows as the 0 it stands for.
    if (column > 0 && analysis::WithinRoundingOfZero(table, row, column - 1))
        return "0";
    return Cell(table, row, column,
                [separator](Extended v) { return DigitsText(v, kShownDigits, separator); });
}

std::vector<std::size_t> ValueTableWidestRows(const analysis::ValueTable& table, char separator,
                                              const std::function<int(char)>& advance)
{
    // Starting at row 0 also settles the result for a table without rows.
    std::vector<std::size_t> widest(table.Columns.size() + 1, 0);
    for (std::size_t c = 0; c < widest.size(); ++c) {
        // Below any real width, so that the first row is taken even when its cell is empty and 0
        // wide.
        int most = -1;
        for (std::size_t row = 0; row < table.Xs.size(); ++row) {
            // The digits first: a cell shown as "0" is never wider, so the
            // rounding bound is sought only where the digits would widen
            // the column.
            const std::string digits = Cell(table, row, c, [separator](Extended v) {
                return DigitsText(v, kShownDigits, separator);
            });
            int width = Width(digits, advance);
            // Equal widths stop here too, so the earliest of several widest rows is kept.
            if (width <= most)
                continue;
            // A residue such as 1.2e-17 is long as digits but appears as "0", so it must not widen
            // the column.
            if (c > 0 && analysis::WithinRoundingOfZero(table, row, c - 1))
                width = advance('0');
            // Tested again because the width may just have shrunk to that of a single "0".
            if (width > most) {
                most = width;
                widest[c] = row;
            }
        }
    }
    return widest;
}

// Calls Cell directly, so a value the window shows as "0" for rounding is copied with its computed
// digits.
std::string ValueTableTabText(const analysis::ValueTable& table, char separator)
{
    std::string out;
    const std::vector<std::string> header = ValueTableHeader(table);
    // The tab goes before each cell but the first, so no line ends in a tab.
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
