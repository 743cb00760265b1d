// The screen view's pixels and the plot's values, both ways. DrawGraph
// samples column c at x = MinX + c * (MaxX - MinX) / Width and puts a value
// y on row trunc((MaxY - y) * Height / (MaxY - MinY)); reading a pixel
// back gives that very x, and the value at the middle of the row, so that a
// value read at a drawn pixel is within half a pixel of the value drawn.
#pragma once

#include "formula/extended.h"
#include "plot/plot_settings.h"

#include <cstdint>

namespace plotwerk {

// The ranges of a plot and the size of its rectangle in device pixels.
struct ViewGeometry {
    Extended MinX = -10, MaxX = 10, MinY = -10, MaxY = 10;
    std::int32_t Width = 0, Height = 0;

    static ViewGeometry Of(const PlotSettings& settings, std::int32_t width, std::int32_t height);

    // Whether there are pixels and both ranges are proper ones.
    bool Usable() const;
    // The x DrawGraph evaluates the formulas at in column c.
    double ColumnX(std::int32_t column) const;
    // The row DrawGraph draws the value y on.
    std::int32_t RowOf(double y) const;
    // The value at the middle of a row.
    double RowY(std::int32_t row) const;
    // Values along one pixel of each axis.
    double PixelWidth() const;
    double PixelHeight() const;
    // The values at a point given in device pixels, fractions included (the
    // continuous mapping zoom and pan keep fixed).
    double XAt(double devicePixelX) const;
    double YAt(double devicePixelY) const;
    // Where x lies, in device pixels with fractions (XAt the other way):
    // column c's own x at c.
    double PixelAtX(double x) const;
};

// The device pixel a position in logical pixels lies on at a pixel ratio.
std::int32_t DevicePixel(double logical, double ratio);

} // namespace plotwerk
