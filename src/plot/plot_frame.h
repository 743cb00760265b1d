// The frame of a plot: pen width, background, axes, and the scale marks with
// their value texts and grid lines. Everything DrawGraph draws before the
// curves.
#pragma once

#include "plot/canvas.h"
#include "plot/plot_settings.h"

#include <cstdint>

namespace plotwerk {

// Plot rectangle on the device: x from Left to Left + Width, y from Top to
// Top + Height.
struct PlotRect {
    std::int32_t Width = 0, Height = 0, Left = 0, Top = 0;
};

// The line thickness in device pixels: trunc(mm / 25.39995 * dpi), at least
// one pixel (thicknesses that truncate to 0 or below draw one pixel wide).
std::int32_t PenWidthFor(Extended millimetres, std::int32_t dpi);

// Sets the pen width and the transparent text mode, fills the background and,
// as the settings say, draws the axes, marks, value texts and grid. Equal
// range ends with the axes shown raise EZeroDivide or EInvalidOp; what was
// drawn before stays drawn.
void DrawFrame(Canvas& canvas, const PlotSettings& settings, std::int32_t dpi,
               const PlotRect& rect);

} // namespace plotwerk
