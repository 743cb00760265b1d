// Rasterises lines and areas into 32-bit pixels.
#include "plot/pixel_raster.h"

#include "plot/clip_segment.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <vector>

namespace plotwerk {

namespace {

__extension__ typedef __int128 Wide;

// Smallest integer >= a / d for d > 0.
Wide CeilDiv(Wide a, Wide d) { return a >= 0 ? (a + d - 1) / d : -((-a) / d); }

// Fills n pixels; the C library's wide-character fill is the vectorised
// 32-bit fill at hand.
void FillPixels(std::uint32_t* first, std::int64_t n, std::uint32_t pixel)
{
    static_assert(sizeof(wchar_t) == sizeof(std::uint32_t));
    std::wmemset(reinterpret_cast<wchar_t*>(first), static_cast<wchar_t>(pixel),
                 static_cast<size_t>(n));
}

void Put(const PixelSurface& s, std::int64_t x, std::int64_t y, std::uint32_t pixel)
{
    s.Bits[y * s.Stride + x] = pixel;
}

} // namespace

void FillBox(const PixelSurface& s, std::int64_t left, std::int64_t top, std::int64_t right,
             std::int64_t bottom, std::uint32_t pixel)
{
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, s.RowBegin);
    right = std::min<std::int64_t>(right, s.Width);
    bottom = std::min<std::int64_t>(bottom, s.RowEnd);
    if (left >= right || top >= bottom)
        return;
    if (left == 0 && right == s.Width && s.Stride == s.Width) {
        FillPixels(s.Bits + top * s.Stride, (bottom - top) * s.Stride, pixel);
        return;
    }
    for (std::int64_t y = top; y < bottom; ++y)
        FillPixels(s.Bits + y * s.Stride + left, right - left, pixel);
}

void RasterThinLine(const PixelSurface& s, std::int32_t x0, std::int32_t y0, std::int32_t x1,
                    std::int32_t y1, std::uint32_t pixel)
{
    const std::int64_t dx = std::int64_t(x1) - x0, dy = std::int64_t(y1) - y0;
    const std::int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const std::int64_t n = std::max(adx, ady);
    if (n == 0)
        return;
    const bool xMajor = adx >= ady;
    const std::int64_t m0 = xMajor ? x0 : y0, n0 = xMajor ? y0 : x0;
    const std::int64_t sM = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const std::int64_t sN = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t dm = xMajor ? ady : adx;
    // The pixels drawn on: columns 0 to Width - 1, rows RowBegin to RowEnd - 1.
    const std::int64_t majorLow = xMajor ? 0 : s.RowBegin;
    const std::int64_t majorHigh = xMajor ? s.Width : s.RowEnd;
    const std::int64_t minorLow = xMajor ? s.RowBegin : 0;
    const std::int64_t minorHigh = xMajor ? s.RowEnd : s.Width;

    Wide first = 0, end = n;
    std::int64_t q = 0, remainder = n;
    const bool inside = x0 >= 0 && x0 < s.Width && y0 >= s.RowBegin && y0 < s.RowEnd && x1 >= 0 &&
                        x1 < s.Width && y1 >= s.RowBegin && y1 < s.RowEnd;
    if (!inside) {
        // Steps whose major coordinate lies on the surface.
        first = std::max<Wide>(sM > 0 ? majorLow - m0 : m0 - majorHigh + 1, 0);
        end = std::min<Wide>(sM > 0 ? majorHigh - m0 : m0 - majorLow + 1, n);

        // Steps whose minor offset q stays within [qLow, qHigh]; q(i) grows with i.
        const std::int64_t qLow = sN > 0 ? minorLow - n0 : n0 - (minorHigh - 1);
        const std::int64_t qHigh = sN > 0 ? minorHigh - 1 - n0 : n0 - minorLow;
        if (dm == 0) {
            if (qLow > 0 || qHigh < 0)
                return;
        } else {
            first = std::max(first, CeilDiv(Wide(2) * n * qLow - n, Wide(2) * dm));
            end = std::min(end, CeilDiv(Wide(2) * n * (Wide(qHigh) + 1) - n, Wide(2) * dm));
        }
        if (first >= end)
            return;

        // Incremental from the first visible step: q = floor((2 i dm + n) / 2n).
        const Wide numerator = Wide(2) * first * dm + n;
        q = static_cast<std::int64_t>(numerator / (Wide(2) * n));
        remainder = static_cast<std::int64_t>(numerator % (Wide(2) * n));
    }
    const std::int64_t twoN = 2 * n, twoDm = 2 * dm;
    for (std::int64_t i = static_cast<std::int64_t>(first); i < static_cast<std::int64_t>(end);
         ++i) {
        const std::int64_t major = m0 + sM * i, minor = n0 + sN * q;
        if (xMajor)
            Put(s, major, minor, pixel);
        else
            Put(s, minor, major, pixel);
        remainder += twoDm;
        if (remainder >= twoN) {
            ++q;
            remainder -= twoN;
        }
    }
}

void RasterWideLine(const PixelSurface& s, std::int32_t x0, std::int32_t y0, std::int32_t x1,
                    std::int32_t y1, int width, std::uint32_t pixel)
{
    // A pen wider than the surface's perimeter covers it whole either way.
    const double w = std::min<double>(width, 2.0 * (double(s.Width) + s.Height) + 4);
    const double r = w / 2;
    const double o = (width % 2 == 0) ? 0.5 : 0.0;
    double ax = x0, ay = y0, bx = x1, by = y1;
    if (!ClipSegment(ax, ay, bx, by, -w, -w, s.Width + w, s.Height + w))
        return;

    const double dx = bx - ax, dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    const double rLength = r * std::sqrt(length2);
    // Clipped to the whole surface above, so that the stroke is the same
    // whichever rows are drawn; only the rows run through stay in the window.
    const std::int64_t rowFirst =
        std::max<std::int64_t>(s.RowBegin, std::int64_t(std::ceil(std::min(ay, by) - r - o)));
    const std::int64_t rowLast =
        std::min<std::int64_t>(s.RowEnd - 1, std::int64_t(std::floor(std::max(ay, by) + r - o)));

    // Half-widths of a disc around an integer centre by whole-row distance,
    // shared by the many short strokes of one pen.
    thread_local double tableRadius = -1, tableOffset = -1;
    thread_local std::vector<double> halfWidths;
    const bool integralEnds = ax == std::floor(ax) && ay == std::floor(ay) &&
                              bx == std::floor(bx) && by == std::floor(by);
    if (integralEnds && (tableRadius != r || tableOffset != o)) {
        halfWidths.clear();
        for (double k = 0;; ++k) {
            const double h2 = r * r - (k + o) * (k + o);
            if (h2 < 0)
                break;
            halfWidths.push_back(std::sqrt(h2));
        }
        tableRadius = r;
        tableOffset = o;
    }

    // Vertical strokes (grid lines, axes) have one span between their ends.
    const double spanTop = std::min(ay, by), spanBottom = std::max(ay, by);
    const std::int64_t spanFrom = std::max<std::int64_t>(0, std::int64_t(std::ceil(ax - r - o)));
    const std::int64_t spanTo =
        std::min<std::int64_t>(s.Width - 1, std::int64_t(std::floor(ax + r - o)));

    for (std::int64_t row = rowFirst; row <= rowLast; ++row) {
        const double y = row + o;
        if (dx == 0 && y >= spanTop && y <= spanBottom) {
            if (spanFrom <= spanTo)
                FillPixels(s.Bits + row * s.Stride + spanFrom, spanTo - spanFrom + 1, pixel);
            continue;
        }
        double left = INFINITY, right = -INFINITY;
        const auto disc = [&](double cx, double cy) {
            if (integralEnds) {
                // y - cy = k + o for a whole k, symmetric about the centre.
                const double k = y - o - cy;
                const std::size_t index = std::size_t(k >= 0 ? k : -k - (o > 0 ? 1 : 0));
                if (index < halfWidths.size()) {
                    left = std::min(left, cx - halfWidths[index]);
                    right = std::max(right, cx + halfWidths[index]);
                }
                return;
            }
            const double h2 = r * r - (y - cy) * (y - cy);
            if (h2 >= 0) {
                const double half = std::sqrt(h2);
                left = std::min(left, cx - half);
                right = std::max(right, cx + half);
            }
        };
        disc(ax, ay);
        disc(bx, by);
        if (length2 > 0) {
            // Band along the segment: distance to the line <= r and the foot
            // of the perpendicular between the two ends.
            double lo = -INFINITY, hi = INFINITY;
            const double cross = dx * (y - ay);
            if (dy == 0) {
                if (std::abs(cross) > rLength)
                    lo = INFINITY;
            } else {
                const double u = ax + (cross - rLength) / dy, v = ax + (cross + rLength) / dy;
                lo = std::max(lo, std::min(u, v));
                hi = std::min(hi, std::max(u, v));
            }
            const double along = dy * (y - ay);
            if (dx == 0) {
                if (along < 0 || along > length2)
                    lo = INFINITY;
            } else {
                const double u = ax - along / dx, v = ax + (length2 - along) / dx;
                lo = std::max(lo, std::min(u, v));
                hi = std::min(hi, std::max(u, v));
            }
            if (lo <= hi) {
                left = std::min(left, lo);
                right = std::max(right, hi);
            }
        }
        if (left > right)
            continue;
        const std::int64_t from = std::max<std::int64_t>(0, std::int64_t(std::ceil(left - o)));
        const std::int64_t to =
            std::min<std::int64_t>(s.Width - 1, std::int64_t(std::floor(right - o)));
        if (from <= to)
            FillPixels(s.Bits + row * s.Stride + from, to - from + 1, pixel);
    }
}

} // namespace plotwerk
