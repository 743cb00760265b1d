// Where the trace stands: the x the status bar shows, which is the very x
// the terms are read at, and the pixel column whose curve point the ring
// marks. The pointer and the plain arrows put it on a column (its x rounded
// to the digits that tell neighbouring columns apart); Shift with an arrow
// puts it on the next multiple of the x step.
#pragma once

#include "view/view_mapping.h"

#include <cstdint>

namespace plotwerk {

struct TracePosition {
    double X = 0;
    std::int32_t Column = 0;
};

// Column c of the view (held within it), at its x as shown.
TracePosition ColumnPosition(const ViewGeometry& view, std::int64_t column);

// The next multiple k * step of the step beyond `from` to the right
// (direction +1) or left (-1), in the column nearest to it. When several
// multiples share a column, the first in the next column, so that each
// step moves the ring. Past the range's end it stops at the last column.
// A step that is no positive number, or multiples a double no longer tells
// apart, move one column.
TracePosition StepPosition(const ViewGeometry& view, const TracePosition& from, double step,
                           int direction);

} // namespace plotwerk
