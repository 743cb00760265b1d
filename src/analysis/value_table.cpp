// The value table: each x computed as A + i*S, never summed, so that row
// 10000 is as exact as row 1; each formula evaluated along the rows in
// spans, as the renderer sweeps x.
#include "analysis/value_table.h"

#include "analysis/curve.h"
#include "analysis/decimal_rows.h"
#include "analysis/rounding_bound.h"

#include "formula/formula_engine.h"
#include "formula/plot_variables.h"

#include <algorithm>
#include <cmath>

namespace plotwerk::analysis {

std::optional<std::size_t> ValueTableRows(Extended a, Extended b, Extended s)
{
    if (!(s > 0) || !(a <= b) || !isfinite(a) || !isfinite(b) || !isfinite(s))
        return std::nullopt;
    const Extended steps = floor((b - a) / s);
    if (!(steps < Extended(kMostTableRows)))
        return std::nullopt;
    auto count = static_cast<std::size_t>(steps) + 1;
    // The last row is the last x, as the table shows it (the decimal
    // A + i*S), that does not pass B: the quotient may round across a whole
    // step either way, and -1 to -0.4 by 0.2 ends on -0.4.
    const DecimalRows xs(a, s);
    while (count > 1 && xs.At(count - 1) > b)
        --count;
    if (xs.At(count) <= b)
        ++count;
    if (count > kMostTableRows)
        return std::nullopt;
    return count;
}

ValueTable MakeValueTable(const std::array<std::string, 3>& terms, Extended a, Extended b,
                          Extended s)
{
    ValueTable table;
    const std::size_t rows = ValueTableRows(a, b, s).value_or(0);
    table.Xs.resize(rows);
    const DecimalRows xs(a, s);
    for (std::size_t i = 0; i < rows; ++i)
        table.Xs[i] = xs.At(i);
    std::vector<std::vector<std::optional<Extended>>> columns;
    TFormulaEngine engine;
    PrepareVariables(engine);
    const std::array<Extended, 2> args = PlotArguments(0);
    constexpr std::size_t kSpan = 256;
    std::array<Extended, kSpan> ys{};
    std::array<bool, kSpan> defined{};
    for (int i = 0; i < 3; ++i) {
        const std::string& term = terms[static_cast<std::size_t>(i)];
        if (term.find_first_not_of(' ') == std::string::npos)
            continue;
        table.Columns.push_back(i + 1);
        table.Formulas.push_back(term);
        engine.SetFormula(term);
        const bool good = !engine.FormulaError && engine.Root() && !engine.Fault();
        table.Trees.push_back(good ? FromFormula(engine.Root()) : nullptr);
        std::vector<std::optional<Extended>> column(rows);
        for (std::size_t first = 0; good && first < rows; first += kSpan) {
            const std::size_t count = std::min(kSpan, rows - first);
            engine.TryCalcSpan(args, 0, std::span(table.Xs.data() + first, count), ys, defined);
            for (std::size_t k = 0; k < count; ++k)
                if (defined[k])
                    column[first + k] = ys[k];
        }
        columns.push_back(std::move(column));
    }
    table.Values.assign(rows, std::vector<std::optional<Extended>>(columns.size()));
    for (std::size_t c = 0; c < columns.size(); ++c)
        for (std::size_t r = 0; r < rows; ++r)
            table.Values[r][c] = columns[c][r];
    return table;
}

bool WithinRoundingOfZero(const ValueTable& table, std::size_t row, std::size_t column)
{
    const std::optional<Extended>& value = table.Values[row][column];
    if (!value)
        return false;
    if (*value == 0)
        return true;
    const PExpr tree = column < table.Trees.size() ? table.Trees[column] : nullptr;
    return tree && fabs(*value) <= RoundingBound(tree, table.Xs[row], kPi);
}

} // namespace plotwerk::analysis
