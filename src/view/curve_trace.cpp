// Evaluates the terms at a column exactly as the curves are drawn.
#include "view/curve_trace.h"

#include "formula/plot_variables.h"
#include "plot/curves.h"
#include "view/view_text.h"

#include <cmath>
#include <cstdlib>

namespace plotwerk {

namespace {

// Significant digits of a traced value.
constexpr int kValueDigits = 10;

} // namespace

CurveTrace::CurveTrace(const PlotSettings& settings, std::int32_t width, std::int32_t height)
    : FGeometry(ViewGeometry::Of(settings, width, height))
{
    for (std::size_t term = 0; term < FEngines.size(); ++term) {
        TFormulaEngine& engine = FEngines[term];
        PrepareVariables(engine);
        try {
            engine.SetFormula(settings.Terms[term]);
        } catch (const std::exception&) {
            // As in DrawGraph: the formula's state says whether it is drawn.
        }
        // As in DrawGraph, a formula with an error or a fault (an unclosed
        // parenthesis, an unknown name) draws nothing and is not traced.
        FDrawn[term] = !engine.FormulaError && !engine.Fault() && FGeometry.Usable();
    }
}

std::optional<int> CurveTrace::NextDrawn(int term, int direction) const
{
    for (int i = 1; i <= 3; ++i) {
        const int candidate = ((term + direction * i) % 3 + 3) % 3;
        if (Drawn(candidate))
            return candidate;
    }
    return std::nullopt;
}

std::optional<double> CurveTrace::Evaluate(int term, double x) const
{
    const std::array<Extended, 101> args = PlotArguments<101>(x);
    Extended value = 0;
    if (!FEngines[std::size_t(term)].TryCalc(args, value))
        return std::nullopt;
    const double y = static_cast<double>(value);
    if (!std::isfinite(y))
        return std::nullopt;
    return y;
}

TracePoint CurveTrace::At(int term, const TracePosition& position) const
{
    TracePoint point;
    point.Term = term;
    point.X = position.X;
    point.Column = position.Column;
    if (!Drawn(term))
        return point;
    // The ring sits on the curve as drawn; the text reads the term at the
    // x it prints, which the column's own x is only near.
    const double columnX = FGeometry.ColumnX(position.Column);
    const std::optional<double> drawn = Evaluate(term, columnX);
    if (drawn) {
        point.OnCurve = true;
        point.Row = FGeometry.RowOf(*drawn);
    }
    const std::optional<double> value = position.X == columnX ? drawn : Evaluate(term, position.X);
    if (value) {
        point.Defined = true;
        point.Value = *value;
    }
    return point;
}

TracePoint CurveTrace::At(int term, std::int32_t column) const
{
    return At(term, ColumnPosition(FGeometry, column));
}

std::optional<TracePoint> CurveTrace::Nearest(std::int32_t column, std::int32_t row) const
{
    std::optional<TracePoint> nearest;
    std::int64_t best = kTraceReach + 1;
    for (int term = 0; term < 3; ++term) {
        if (!Drawn(term))
            continue;
        const TracePoint point = At(term, column);
        const std::int64_t distance = std::llabs(std::int64_t(point.Row) - row);
        if (point.OnCurve && distance < best) {
            best = distance;
            nearest = point;
        }
    }
    return nearest;
}

std::string PointerText(const ViewGeometry& view, std::int32_t column, std::int32_t row,
                        char separator)
{
    return "x = " + PixelValueText(view.ColumnX(column), view.PixelWidth(), separator) +
           "   y = " + PixelValueText(view.RowY(row), view.PixelHeight(), separator);
}

std::string TraceText(const ViewGeometry& view, const TracePoint& point, char separator)
{
    const std::string call = "f" + std::to_string(point.Term + 1) + "(" +
                             ExactPixelText(point.X, view.PixelWidth(), separator) + ")";
    if (!point.Defined)
        return call + " nicht definiert";
    return call + " = " + SignificantText(point.Value, kValueDigits, separator);
}

} // namespace plotwerk
