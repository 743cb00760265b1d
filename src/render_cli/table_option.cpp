// Reads and checks the value table's rows before anything is computed, so
// that a call asking for an impossible table is a usage error like any
// other.
#include "render_cli/table_option.h"

#include "analysis/value_table.h"
#include "formula/extended_text.h"
#include "render_cli/option_values.h"
#include "render_cli/render_errors.h"

namespace plotwerk {

namespace {

// Why the rows make no table, or "" when they do.
std::string Refusal(const TableRows& rows)
{
    if (!(rows.Step > 0))
        return "die Schrittweite ist nicht positiv";
    if (rows.First > rows.Last)
        return "der Anfang liegt hinter dem Ende";
    if (!analysis::ValueTableRows(rows.First, rows.Last, rows.Step))
        return "die Tabelle hätte mehr als " + std::to_string(analysis::kMostTableRows) + " Zeilen";
    return {};
}

} // namespace

TableRows ParseTable(const std::string& option, const std::string& text, char separator)
{
    const std::size_t first = text.find(':');
    const std::size_t second = first == std::string::npos ? first : text.find(':', first + 1);
    if (second == std::string::npos || text.find(':', second + 1) != std::string::npos)
        throw UsageError(option + ": " + Quoted(text) + " ist keine Tabelle A:B:S");
    const TableRows rows{ParseNumber(option, text.substr(0, first), separator),
                         ParseNumber(option, text.substr(first + 1, second - first - 1), separator),
                         ParseNumber(option, text.substr(second + 1), separator)};
    if (const std::string why = Refusal(rows); !why.empty())
        throw UsageError(option + ": " + Quoted(text) + ": " + why);
    return rows;
}

TableRows TableOf(const RenderOptions& options)
{
    // The numbers in the message as the user writes them.
    const auto text = [&](Extended value) {
        std::string out = ShortestText(value);
        for (char& c : out)
            if (c == '.')
                c = options.Separator;
        return out;
    };
    if (options.Table)
        return *options.Table;
    const PlotSettings& s = options.Settings;
    const TableRows rows{fmin(s.MinX, s.MaxX), fmax(s.MinX, s.MaxX), s.StepX};
    if (const std::string why = Refusal(rows); !why.empty())
        throw UsageError("--x/--step-x: die Wertetabelle von " + text(rows.First) + " bis " +
                         text(rows.Last) + " in Schritten von " + text(rows.Step) +
                         " geht nicht: " + why + " (--table A:B:S wählt die Zeilen)");
    return rows;
}

} // namespace plotwerk
