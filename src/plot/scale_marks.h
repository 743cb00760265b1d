// Scale marks along the two axes, each with its value text and, optionally,
// its grid line.
#pragma once

#include "plot/canvas.h"
#include "plot/plot_frame.h"

namespace plotwerk {

// The most steps one pass takes. A pass that would need more (a step tiny
// against the distance from 0 to the range's far end) draws no marks, as a
// zero step does; so does a negative step. Running sums of this many steps
// stay far from the point where adding the step no longer changes them
// (about 2^52 steps), so every pass that runs reaches its bound.
inline constexpr int kMaxMarksPerPass = 10'000'000;

// Of marks that land one after another on the same device position, a pass
// draws the grid line and tick once and the value texts of the last this
// many. The lines would cover each other exactly. The texts would only
// deepen a pile no one can read, at a cost without bound (a step of 1e-6
// puts thousands on every pixel column); up to this many, as where a
// plot of no width puts every mark on one column, the pixels are exactly
// those of drawing every mark.
inline constexpr int kMaxTextsPerPosition = 10;

// The longest value text of a running sum, e.g. "-1,23456789012345E-308".
inline constexpr int kLongestValueText = 22;

// The four passes (x upwards, x downwards, y upwards, y downwards), counted
// from 0 in double precision as a running sum. r0 and c0 are the offsets of
// the x axis's row and the y axis's column. Marks whose lines and text lie
// wholly outside the canvas's drawable bounds are left out, which paints
// the same pixels at no cost; every other mark is drawn.
void DrawScaleMarks(Canvas& canvas, const PlotSettings& settings, const PlotRect& rect,
                    std::int32_t r0, std::int32_t c0);

} // namespace plotwerk
