// Traces the derivatives and cuts them into dashes. The dash pattern runs on
// along the whole visible curve; only what lies inside the plot rectangle
// (with a margin for the pen) is walked, so that a pole's steep segment
// costs no more than a flat one.
#include "plot/derivative_curves.h"

#include "formula/formula_engine.h"
#include "formula/plot_variables.h"
#include "plot/clip_segment.h"
#include "plot/millimetres.h"
#include "plot/plot_mapping.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace plotwerk {

namespace {

constexpr Extended kDashMm = 2;
constexpr Extended kGapMm = 1;

// Cuts segments into dashes: Dash pixels drawn, Gap pixels left out.
class Dasher {
public:
    Dasher(Canvas& canvas, const PlotRect& rect, double dash, double gap)
        : FCanvas(canvas),
          FDash(dash),
          FGap(gap),
          // A pen as wide as the margin still ends inside the rectangle.
          FLeft(rect.Left - kMargin),
          FTop(rect.Top - kMargin),
          FRight(double(rect.Left) + rect.Width + kMargin),
          FBottom(double(rect.Top) + rect.Height + kMargin)
    { }

    void Segment(double x0, double y0, double x1, double y1)
    {
        if (!ClipSegment(x0, y0, x1, y1, FLeft, FTop, FRight, FBottom))
            return;
        const double length = std::hypot(x1 - x0, y1 - y0);
        double done = 0;
        while (done < length) {
            const double period = FDash + FGap;
            const double left = (FPhase < FDash ? FDash : period) - FPhase;
            const double step = std::min(left, length - done);
            if (FPhase < FDash) {
                const double a = done / length, b = (done + step) / length;
                FCanvas.MoveTo(Pixel(x0 + (x1 - x0) * a), Pixel(y0 + (y1 - y0) * a));
                FCanvas.LineTo(Pixel(x0 + (x1 - x0) * b), Pixel(y0 + (y1 - y0) * b));
            }
            done += step;
            FPhase = std::fmod(FPhase + step, period);
        }
    }

private:
    static constexpr double kMargin = 64;
    static int Pixel(double v) { return int(std::lround(v)); }

    Canvas& FCanvas;
    double FDash, FGap;
    double FLeft, FTop, FRight, FBottom;
    double FPhase = 0;
};

} // namespace

bool HasDerivativeCurves(const PlotSettings& s)
{
    return std::any_of(s.DerivativeTerms.begin(), s.DerivativeTerms.end(),
                       [](const std::string& text) { return !text.empty(); });
}

void DrawDerivativeCurves(Canvas& canvas, const PlotSettings& s, TFormulaEngine& engine,
                          const PlotRect& rect, int dpi)
{
    const Extended xRange = s.MaxX - s.MinX;
    const Extended yRange = s.MaxY - s.MinY;
    if (yRange == 0 || !isfinite(yRange) || !isfinite(xRange) || rect.Width < 1)
        return;
    std::array<Extended, 2> args = PlotArguments(0);
    const double dash = std::max(1, MillimetresToPixels(kDashMm, dpi));
    const double gap = std::max(1, MillimetresToPixels(kGapMm, dpi));
    for (std::size_t term = 0; term < s.DerivativeTerms.size(); ++term) {
        if (s.DerivativeTerms[term].empty())
            continue;
        try {
            engine.SetFormula(s.DerivativeTerms[term]);
        } catch (const std::exception&) {
        }
        // Unlike a curve, a text with any fault (parentheses that do not
        // balance, an unknown name) draws nothing at all.
        if (engine.FormulaError || engine.Fault())
            continue;
        canvas.SetPenColor(s.CurveColors[term]);
        Dasher dasher(canvas, rect, dash, gap);
        bool started = false;
        double previousRow = 0;
        for (std::int32_t c = 0; c < rect.Width; ++c) {
            args[0] = static_cast<double>(xRange * c / rect.Width + s.MinX);
            Extended value = 0;
            if (!engine.TryCalc(args, value) || !isfinite(value)) {
                started = false;
                continue;
            }
            // Rows far off the rectangle are clipped away; clamped first so
            // that no infinity reaches the clipping.
            const double row = std::clamp(
                double(rect.Top) + double((s.MaxY - value) * rect.Height / yRange), -1e9, 1e9);
            if (started)
                dasher.Segment(double(rect.Left) + c - 1, previousRow, double(rect.Left) + c, row);
            previousRow = row;
            started = true;
        }
    }
}

void DrawMarks(Canvas& canvas, const PlotSettings& s, const PlotRect& rect, int dpi)
{
    const Extended xRange = s.MaxX - s.MinX;
    const Extended yRange = s.MaxY - s.MinY;
    if (xRange == 0 || yRange == 0 || !isfinite(xRange) || !isfinite(yRange))
        return;
    const double radius = std::max(2, MillimetresToPixels(0.75L, dpi));
    constexpr int kCorners = 16;
    for (const PlotMark& mark : s.Marks) {
        const Extended across = (mark.X - s.MinX) / xRange, down = (s.MaxY - mark.Y) / yRange;
        if (!(across >= 0 && across <= 1 && down >= 0 && down <= 1))
            continue;
        const double x = rect.Left + double(across) * rect.Width;
        const double y = rect.Top + double(down) * rect.Height;
        canvas.SetPenColor(s.CurveColors[std::size_t(std::clamp(mark.Curve, 0, 2))]);
        for (int k = 0; k < kCorners; ++k) {
            const double a = 2 * M_PI * k / kCorners, b = 2 * M_PI * (k + 1) / kCorners;
            canvas.MoveTo(int(std::lround(x + radius * std::cos(a))),
                          int(std::lround(y + radius * std::sin(a))));
            canvas.LineTo(int(std::lround(x + radius * std::cos(b))),
                          int(std::lround(y + radius * std::sin(b))));
        }
    }
}

} // namespace plotwerk
