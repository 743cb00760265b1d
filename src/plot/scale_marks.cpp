// Draws the scale marks, value texts and grid lines.
#include "plot/scale_marks.h"

#include "formula/decimal_separator.h"
#include "plot/number_format.h"
#include "plot/plot_mapping.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

namespace plotwerk {

namespace {

// The last value texts of a run of marks at one device position, oldest
// first.
class TextPile {
public:
    void Clear() { FCount = 0; }
    void Push(double v) { FValues[std::size_t(FCount++ % kMaxTextsPerPosition)] = v; }
    std::int64_t Size() const { return std::min<std::int64_t>(FCount, kMaxTextsPerPosition); }
    double operator[](std::int64_t i) const
    {
        return FValues[std::size_t((FCount - Size() + i) % kMaxTextsPerPosition)];
    }

private:
    std::array<double, kMaxTextsPerPosition> FValues{};
    std::int64_t FCount = 0;
};

// Runs one pass: v starts at 0 and moves by the step before each mark, the
// test coming first, so the value at or beyond the bound still gets a mark.
// The values are doubles as the marks' texts show them. Marks are handed
// to drawRun run by run: each run is the marks that land one after another
// on one device position, with the last of their values.
//
// Positions only move one way along a pass, so when two marks share a
// position every mark between them does too. The pass therefore maps a
// few marks per run instead of every one: it strides ahead, doubling the
// stride while the position holds and halving it when it has moved on, and
// starts each run with a stride just short of the run before.
template <typename PositionOf, typename DrawRun>
void RunPass(bool upward, double step, double bound, PositionOf positionOf, DrawRun drawRun)
{
    if (!(step > 0) || !isfinite(step))
        return;
    const double distance = upward ? bound : -bound;
    // Also false for an infinite or undefined bound.
    if (!(distance / step <= kMaxMarksPerPass))
        return;
    // The rounding of the sum moves the count by far less than this slack;
    // the counter only makes the end of the loop plain to see.
    constexpr std::int64_t kMostSteps = 2 * std::int64_t(kMaxMarksPerPass);

    double v = 0; // the last mark taken, or 0 before the first
    std::int64_t taken = 0;
    std::int32_t position = 0;
    std::int64_t runLength = 0;
    TextPile pile;
    std::int64_t stride = 1;
    bool guessed = false;  // the stride is the previous run's length
    bool overshot = false; // a stride has passed the run's end: search
    for (;;) {
        // Up to `stride` further marks; the pass ends where the test fails,
        // the sum stops moving or the counter runs out.
        const TextPile before = pile;
        double w = v;
        std::int64_t n = 0;
        while (n < stride && (upward ? w < bound : w > bound) && taken + n < kMostSteps) {
            const double next = upward ? w + step : w - step;
            if (next == w)
                break;
            w = next;
            ++n;
            pile.Push(w);
        }
        if (n == 0)
            break;
        const std::int32_t there = positionOf(w);
        if (runLength == 0 || there == position) {
            position = there;
            v = w;
            taken += n;
            runLength += n;
            stride = overshot ? std::max<std::int64_t>(1, stride / 2) : guessed ? 1 : stride * 2;
            guessed = false;
            continue;
        }
        pile = before;
        if (stride > 1) {
            stride /= 2;
            guessed = false;
            overshot = true;
            continue;
        }
        // The next mark starts a new run.
        drawRun(position, pile);
        pile.Clear();
        pile.Push(w);
        stride = std::max<std::int64_t>(1, runLength - 1);
        guessed = true;
        overshot = false;
        position = there;
        v = w;
        taken += 1;
        runLength = 1;
    }
    if (runLength > 0)
        drawRun(position, pile);
}

// How far any part of a value text can lie from the point it is drawn at:
// at most kLongestValueText characters of digits, "-", "E" and the
// separator, counted twice to allow for kerning, and two line heights for
// glyphs that overhang their cell.
std::int64_t TextReach(Canvas& canvas)
{
    std::string alphabet = "0123456789-E";
    alphabet += DecimalSeparator();
    std::int64_t widest = 0;
    for (const char c : alphabet)
        widest = std::max<std::int64_t>(widest, canvas.TextWidth(std::string(1, c)));
    return 2 * kLongestValueText * widest + 2 * std::int64_t(canvas.TextHeight("0"));
}

// Whether anything drawn within lo..hi on both axes, widened by margin, can
// reach the bounds. Without bounds everything can.
bool Reaches(const std::optional<SurfaceBounds>& bounds, std::int64_t xLo, std::int64_t xHi,
             std::int64_t yLo, std::int64_t yHi, std::int64_t margin)
{
    if (!bounds)
        return true;
    return xHi + margin >= bounds->Left && xLo - margin < bounds->Right &&
           yHi + margin >= bounds->Top && yLo - margin < bounds->Bottom;
}

} // namespace

void DrawScaleMarks(Canvas& canvas, const PlotSettings& s, const PlotRect& rect, std::int32_t r0,
                    std::int32_t c0)
{
    const std::int32_t right = AddClamped(rect.Left, rect.Width);
    const std::int32_t bottom = AddClamped(rect.Top, rect.Height);
    const std::int32_t axisRow = AddClamped(rect.Top, r0);
    const std::int32_t axisColumn = AddClamped(rect.Left, c0);

    // A mark is left out only when its grid line, tick and text all miss
    // the surface; the extent along the axis is the same for every mark.
    const std::optional<SurfaceBounds> bounds = canvas.DrawableBounds();
    const std::int64_t reach = bounds ? TextReach(canvas) : 0;
    const std::int64_t pen = std::int64_t(canvas.PenWidth()) + 1;
    const std::int64_t xMarkTop =
        std::min({std::int64_t(rect.Top), std::int64_t(bottom), std::int64_t(axisRow) - 5 - reach});
    const std::int64_t xMarkBottom =
        std::max({std::int64_t(rect.Top), std::int64_t(bottom), std::int64_t(axisRow) + 5 + reach});
    const std::int64_t yMarkLeft = std::min(
        {std::int64_t(rect.Left), std::int64_t(right), std::int64_t(axisColumn) - 5 - reach});
    const std::int64_t yMarkRight = std::max(
        {std::int64_t(rect.Left), std::int64_t(right), std::int64_t(axisColumn) + 5 + reach});

    const auto xPosition = [&](double v) {
        return AddClamped(rect.Left,
                          ClampOffset((Extended(v) - s.MinX) * rect.Width / (s.MaxX - s.MinX)));
    };
    const auto yPosition = [&](double v) {
        return AddClamped(rect.Top,
                          ClampOffset((s.MaxY - Extended(v)) * rect.Height / (s.MaxY - s.MinY)));
    };
    // Drawing every mark of a run in turn leaves the same pixels as drawing
    // all texts but the last, then the lines once, then the last text: each
    // mark's lines cover exactly where the one before drew its lines, and
    // what its text drew there.
    const auto xRun = [&](std::int32_t x, const TextPile& pile) {
        if (!Reaches(bounds, std::int64_t(x) - reach, std::int64_t(x) + reach, xMarkTop,
                     xMarkBottom, pen))
            return;
        const auto text = [&](double v) {
            const std::string t = FormatFloatGeneral(v);
            canvas.TextOut(AddClamped(x, -(canvas.TextWidth(t) / 2)), AddClamped(axisRow, 5), t);
        };
        for (std::int64_t i = 0; i + 1 < pile.Size(); ++i)
            text(pile[i]);
        if (s.GitterCheck) {
            canvas.SetPenColor(s.GridColor);
            canvas.MoveTo(x, rect.Top);
            canvas.LineTo(x, bottom);
            canvas.SetPenColor(s.AxesColor);
        }
        canvas.MoveTo(x, AddClamped(axisRow, -5));
        canvas.LineTo(x, AddClamped(axisRow, 5));
        text(pile[pile.Size() - 1]);
    };
    const auto yRun = [&](std::int32_t y, const TextPile& pile) {
        if (!Reaches(bounds, yMarkLeft, yMarkRight, std::int64_t(y) - reach,
                     std::int64_t(y) + reach, pen))
            return;
        const auto text = [&](double v) {
            const std::string t = FormatFloatGeneral(v);
            canvas.TextOut(AddClamped(axisColumn, 5), AddClamped(y, -(canvas.TextHeight(t) / 2)),
                           t);
        };
        for (std::int64_t i = 0; i + 1 < pile.Size(); ++i)
            text(pile[i]);
        if (s.GitterCheck) {
            canvas.SetPenColor(s.GridColor);
            canvas.MoveTo(rect.Left, y);
            canvas.LineTo(right, y);
            canvas.SetPenColor(s.AxesColor);
        }
        canvas.MoveTo(AddClamped(axisColumn, -5), y);
        canvas.LineTo(AddClamped(axisColumn, 5), y);
        text(pile[pile.Size() - 1]);
    };

    const double stepX = static_cast<double>(s.StepX);
    const double stepY = static_cast<double>(s.StepY);
    RunPass(true, stepX, static_cast<double>(std::max(s.MaxX, s.MinX)), xPosition, xRun);
    RunPass(false, stepX, static_cast<double>(std::min(s.MinX, s.MaxX)), xPosition, xRun);
    RunPass(true, stepY, static_cast<double>(std::max(s.MaxY, s.MinY)), yPosition, yRun);
    RunPass(false, stepY, static_cast<double>(std::min(s.MinY, s.MaxY)), yPosition, yRun);
}

} // namespace plotwerk
