// Scale marks along the two axes, each with its value text and, optionally,
// its grid line.
#pragma once

#include "canvas.h"
#include "plot_frame.h"

namespace plotwerk {

// A pass never draws more marks than this; a pass that would need more (a
// step tiny against the distance from 0 to the range's far end) draws none,
// as a zero step does. A negative step draws none either.
inline constexpr int kMaxMarksPerPass = 10000;

// The four passes (x upwards, x downwards, y upwards, y downwards), counted
// from 0 in double precision as a running sum. r0 and c0 are the offsets of
// the x axis's row and the y axis's column.
void DrawScaleMarks(Canvas& canvas, const PlotSettings& settings, const PlotRect& rect,
                    std::int32_t r0, std::int32_t c0);

} // namespace plotwerk
