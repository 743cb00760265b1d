// Scale marks, value texts and grid lines (see scale_marks.h).
#include "plot/scale_marks.h"

#include "plot/number_format.h"
#include "plot/plot_mapping.h"

#include <algorithm>
#include <cmath>

namespace plotwerk {

namespace {

// Runs one pass: v starts at 0 and moves by the step before each mark, the
// test coming first, so the value at or beyond the bound still gets a mark.
// The values are doubles as the marks' texts show them.
template <typename DrawMark>
void RunPass(bool upward, double step, double bound, DrawMark drawMark)
{
    if (!(step > 0) || !std::isfinite(step))
        return;
    const double distance = upward ? bound : -bound;
    if (distance / step >= kMaxMarksPerPass)
        return;
    double v = 0;
    for (int count = 0; upward ? v < bound : v > bound; ++count) {
        const double next = upward ? v + step : v - step;
        if (next == v || count == kMaxMarksPerPass)
            return;
        v = next;
        drawMark(v);
    }
}

} // namespace

void DrawScaleMarks(Canvas& canvas, const PlotSettings& s, const PlotRect& rect,
                    std::int32_t r0, std::int32_t c0)
{
    const std::int32_t right = AddClamped(rect.Left, rect.Width);
    const std::int32_t bottom = AddClamped(rect.Top, rect.Height);
    const std::int32_t axisRow = AddClamped(rect.Top, r0);
    const std::int32_t axisColumn = AddClamped(rect.Left, c0);

    const auto xMark = [&](double v) {
        const std::int32_t x = AddClamped(
            rect.Left, ClampOffset((Extended(v) - s.MinX) * rect.Width / (s.MaxX - s.MinX)));
        if (s.GitterCheck) {
            canvas.SetPenColor(s.GridColor);
            canvas.MoveTo(x, rect.Top);
            canvas.LineTo(x, bottom);
            canvas.SetPenColor(s.AxesColor);
        }
        canvas.MoveTo(x, AddClamped(axisRow, -5));
        canvas.LineTo(x, AddClamped(axisRow, 5));
        const std::string text = FormatFloatGeneral(v);
        canvas.TextOut(AddClamped(x, -(canvas.TextWidth(text) / 2)), AddClamped(axisRow, 5), text);
    };
    const auto yMark = [&](double v) {
        const std::int32_t y = AddClamped(
            rect.Top, ClampOffset((s.MaxY - Extended(v)) * rect.Height / (s.MaxY - s.MinY)));
        if (s.GitterCheck) {
            canvas.SetPenColor(s.GridColor);
            canvas.MoveTo(rect.Left, y);
            canvas.LineTo(right, y);
            canvas.SetPenColor(s.AxesColor);
        }
        canvas.MoveTo(AddClamped(axisColumn, -5), y);
        canvas.LineTo(AddClamped(axisColumn, 5), y);
        const std::string text = FormatFloatGeneral(v);
        canvas.TextOut(AddClamped(axisColumn, 5), AddClamped(y, -(canvas.TextHeight(text) / 2)), text);
    };

    const double stepX = static_cast<double>(s.StepX);
    const double stepY = static_cast<double>(s.StepY);
    RunPass(true, stepX, static_cast<double>(std::max(s.MaxX, s.MinX)), xMark);
    RunPass(false, stepX, static_cast<double>(std::min(s.MinX, s.MaxX)), xMark);
    RunPass(true, stepY, static_cast<double>(std::max(s.MaxY, s.MinY)), yMark);
    RunPass(false, stepY, static_cast<double>(std::min(s.MinY, s.MaxY)), yMark);
}

} // namespace plotwerk
