// Traces the curves of the formulas and places their term captions.
#include "plot/curves.h"

#include "formula/formula_engine.h"
#include "plot/plot_mapping.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace plotwerk {

namespace {

// The row a failed column stands for.
constexpr double kFailedValue = 100000000;

} // namespace

CurveSamples::CurveSamples(std::int32_t columns)
{
    for (std::vector<std::int32_t>& rows : Rows)
        rows.assign(std::size_t(std::max(columns, 0)), 0);
    for (std::vector<unsigned char>& defined : Defined)
        defined.assign(std::size_t(std::max(columns, 0)), 0);
}

TracedTerms SampleCurves(TFormulaEngine& engine, const PlotSettings& s, const PlotRect& rect,
                         std::int32_t first, std::int32_t last, CurveSamples& samples)
{
    // Index 0 is x, index 1 is pi, the rest stay 0.
    std::array<Extended, 101> args = PlotArguments<101>(0);
    const Extended xRange = s.MaxX - s.MinX;
    const Extended yRange = s.MaxY - s.MinY;
    first = std::max(first, 0);
    last = std::min(last, rect.Width);

    TracedTerms traced{};
    for (std::size_t term = 0; term < s.Terms.size(); ++term) {
        try {
            engine.SetFormula(s.Terms[term]);
        } catch (const std::exception&) {
            // Whether the curve is drawn depends on the parse alone.
        }
        // A formula the engine takes in spite of a fault (a "(" left open,
        // a ")" too many, an unknown name) has no curve of its own: drawn,
        // it would be a line at y = 0 in its colour.
        traced[term] = !(yRange == 0 || engine.FormulaError || engine.Fault() || rect.Width < 1);
        if (!traced[term])
            continue;
        // The columns in batches: the engine evaluates a run of x at once
        // (TryCalcSpan), which saves it work per point. Half a screen of
        // undefined points is common (sqrt(x) from -10 on), so failures come
        // back as flags rather than as exceptions.
        constexpr std::int32_t kBatch = 256;
        std::array<Extended, kBatch> xs;
        std::array<Extended, kBatch> ys;
        std::array<bool, kBatch> defined;
        std::vector<std::int32_t>& rows = samples.Rows[term];
        std::vector<unsigned char>& known = samples.Defined[term];
        for (std::int32_t from = first; from < last; from += kBatch) {
            const std::int32_t count = std::min(kBatch, last - from);
            for (std::int32_t k = 0; k < count; ++k)
                xs[k] = static_cast<double>(xRange * (from + k) / rect.Width + s.MinX);
            engine.TryCalcSpan(args, 0, std::span(xs.data(), static_cast<std::size_t>(count)), ys,
                               defined);
            for (std::int32_t k = 0; k < count; ++k) {
                // Too large for double precision counts as a failure; so
                // does an undefined result, which has no row.
                double y = kFailedValue;
                bool valued = false;
                if (defined[k]) {
                    const double value = static_cast<double>(ys[k]);
                    if (std::isfinite(value)) {
                        y = value;
                        valued = true;
                    }
                }
                const std::size_t c = std::size_t(from + k);
                known[c] = valued;
                rows[c] = ClampOffset((s.MaxY - y) * rect.Height / yRange);
            }
        }
    }
    return traced;
}

void TraceCurves(Canvas& canvas, const PlotSettings& s, const PlotRect& rect,
                 const TracedTerms& traced, const CurveSamples& samples)
{
    for (std::size_t term = 0; term < s.Terms.size(); ++term) {
        canvas.SetPenColor(s.CurveColors[term]);
        if (!traced[term])
            continue;
        const std::vector<std::int32_t>& rows = samples.Rows[term];
        const std::vector<unsigned char>& defined = samples.Defined[term];
        bool started = false;
        std::int32_t previousRow = 0;
        for (std::int32_t c = 0; c < rect.Width; ++c) {
            const bool joinToPrevious = started;
            started = started || defined[std::size_t(c)];
            const std::int32_t row = rows[std::size_t(c)];
            if (joinToPrevious) {
                canvas.MoveTo(AddClamped(rect.Left, c - 1), AddClamped(rect.Top, previousRow));
                canvas.LineTo(AddClamped(rect.Left, c), AddClamped(rect.Top, row));
            }
            previousRow = row;
        }
    }
}

void DrawCurves(Canvas& canvas, const PlotSettings& s, TFormulaEngine& engine, const PlotRect& rect)
{
    CurveSamples samples(rect.Width);
    const TracedTerms traced = SampleCurves(engine, s, rect, 0, rect.Width, samples);
    TraceCurves(canvas, s, rect, traced, samples);
}

void DrawTermCaptions(Canvas& canvas, const PlotSettings& s)
{
    canvas.AssignFont(s.Font);
    canvas.SetFontColor(s.AxesColor);
    std::int32_t y = 10;
    for (const std::string& term : s.Terms) {
        if (term.empty())
            continue;
        const std::string caption = "y = " + term;
        canvas.TextOut(10, y, caption);
        y = AddClamped(y, canvas.TextHeight(caption));
    }
}

} // namespace plotwerk
