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

void PrepareVariables(TFormulaEngine& engine)
{
    auto& variables = engine.Variables();
    variables.clear();
    variables.push_back("x");
    variables.push_back("pi");
}

void DrawCurves(Canvas& canvas, const PlotSettings& s, TFormulaEngine& engine, const PlotRect& rect)
{
    // Index 0 is x, index 1 is pi (the extended number nearest to it,
    // written exactly for every processor), the rest stay 0.
    std::array<Extended, 101> args{};
    args[1] = Extended(0xC90FDAA22168C235p-62L);
    const Extended xRange = s.MaxX - s.MinX;
    const Extended yRange = s.MaxY - s.MinY;

    for (std::size_t term = 0; term < s.Terms.size(); ++term) {
        try {
            engine.SetFormula(s.Terms[term]);
        } catch (const std::exception&) {
            // Whether the curve is drawn depends on FormulaError alone.
        }
        canvas.SetPenColor(s.CurveColors[term]);
        if (yRange == 0 || engine.FormulaError || rect.Width < 1)
            continue;

        bool started = false;
        std::int32_t previousRow = 0;
        // The columns in batches: the engine evaluates a run of x at once
        // (TryCalcSpan), which saves it work per point. Half a screen of
        // undefined points is common (sqrt(x) from -10 on), so failures come
        // back as flags rather than as exceptions.
        constexpr std::int32_t kBatch = 256;
        std::array<Extended, kBatch> xs;
        std::array<Extended, kBatch> ys;
        std::array<bool, kBatch> defined;
        for (std::int32_t first = 0; first < rect.Width; first += kBatch) {
            const std::int32_t count = std::min(kBatch, rect.Width - first);
            for (std::int32_t k = 0; k < count; ++k)
                xs[k] = static_cast<double>(xRange * (first + k) / rect.Width + s.MinX);
            engine.TryCalcSpan(args, 0, std::span(xs.data(), static_cast<std::size_t>(count)), ys,
                               defined);
            for (std::int32_t k = 0; k < count; ++k) {
                const std::int32_t c = first + k;
                const bool joinToPrevious = started;
                double y = kFailedValue;
                if (defined[k]) {
                    const double value = static_cast<double>(ys[k]);
                    // Too large for double precision counts as a failure; so
                    // does an undefined result, which has no row.
                    if (std::isfinite(value)) {
                        y = value;
                        started = true;
                    }
                }
                const std::int32_t row = ClampOffset((s.MaxY - y) * rect.Height / yRange);
                if (joinToPrevious) {
                    canvas.MoveTo(AddClamped(rect.Left, c - 1), AddClamped(rect.Top, previousRow));
                    canvas.LineTo(AddClamped(rect.Left, c), AddClamped(rect.Top, row));
                }
                previousRow = row;
            }
        }
    }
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
