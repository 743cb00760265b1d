// The trace's place on a column or a multiple of the x step, with the x
// rounded to what its text shows, so that the value read there belongs to
// the x the status bar prints.
#include "view/trace_position.h"

#include "view/view_text.h"

#include <algorithm>
#include <cmath>

namespace plotwerk {

TracePosition ColumnPosition(const ViewGeometry& view, std::int64_t column)
{
    const auto held = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(column, 0, std::max<std::int32_t>(view.Width - 1, 0)));
    return {RoundedTo(view.ColumnX(held), DecimalsFor(view.PixelWidth())), held};
}

TracePosition StepPosition(const ViewGeometry& view, const TracePosition& from, double step,
                           int direction)
{
    const TracePosition nextColumn = ColumnPosition(view, std::int64_t(from.Column) + direction);
    step = std::fabs(step);
    const double pixel = view.PixelWidth();
    if (!(step > 0) || !std::isfinite(step) || !(pixel > 0))
        return nextColumn;
    // The multiple lies beyond the x shown; with more than one multiple to
    // a column, beyond the border to the next column too.
    double beyond = from.X;
    if (step < pixel) {
        const double border = view.XAt(from.Column + 0.5 * direction);
        beyond = direction > 0 ? std::max(beyond, border) : std::min(beyond, border);
    }
    const double quotient = beyond / step;
    if (!std::isfinite(quotient))
        return nextColumn;
    // The multiple is written with the digits of the step (and of a pixel),
    // and read at what that text says.
    const int decimals = std::max(DecimalsFor(pixel), ExactDecimals(step));
    double k = direction > 0 ? std::floor(quotient) : std::ceil(quotient);
    // The quotient's rounding and the text's can each leave a multiple
    // short of `beyond`: a few tries find the next one while doubles still
    // tell k from k + 1.
    for (int tries = 0; tries < 3; ++tries) {
        k += direction;
        const double exact = k * step;
        if (!std::isfinite(exact))
            return ColumnPosition(view, direction > 0 ? view.Width - 1 : 0);
        const double x = RoundedTo(exact, decimals);
        if (!(direction * (x - beyond) > 0))
            continue;
        const double column = std::round(view.PixelAtX(x));
        if (!(column >= 0 && column <= view.Width - 1))
            return ColumnPosition(view, direction > 0 ? view.Width - 1 : 0);
        return {x, static_cast<std::int32_t>(column)};
    }
    return nextColumn;
}

} // namespace plotwerk
