// Rasterising straight into 32-bit pixels, with the pixel rules the plot is
// drawn by: one-pixel lines by Bresenham with the start point painted and
// the end point not, wide lines as round-ended strokes, and boxes. Every
// routine clips to the surface first, so a coordinate far outside it costs
// no more than one inside.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plotwerk {

struct PixelSurface {
    std::uint32_t* Bits = nullptr;
    std::ptrdiff_t Stride = 0; // in pixels
    int Width = 0, Height = 0;
    // The rows drawn on: RowBegin to RowEnd - 1, within 0..Height - 1. The
    // rest is left as it is, and what lands in the window is the same as
    // when the whole surface is drawn: the geometry stays the surface's, so
    // that parts of one picture can be drawn side by side.
    int RowBegin = 0, RowEnd = 0;
};

// Pixel i of n = max(|dx|, |dy|) steps (0 <= i < n) lies i steps along the
// major axis and round-half-up(i * |dminor| / n) along the minor one, both
// counted from the start point towards the end point.
void RasterThinLine(const PixelSurface& surface, std::int32_t x0, std::int32_t y0, std::int32_t x1,
                    std::int32_t y1, std::uint32_t pixel);

// All pixels within width / 2 of the segment, measured from pixel centres
// for even widths and from the pixel grid for odd ones, so a horizontal line
// covers exactly `width` rows. A zero-length segment paints a round dot.
void RasterWideLine(const PixelSurface& surface, std::int32_t x0, std::int32_t y0, std::int32_t x1,
                    std::int32_t y1, int width, std::uint32_t pixel);

// Fills left..right-1 x top..bottom-1.
void FillBox(const PixelSurface& surface, std::int64_t left, std::int64_t top, std::int64_t right,
             std::int64_t bottom, std::uint32_t pixel);

} // namespace plotwerk
