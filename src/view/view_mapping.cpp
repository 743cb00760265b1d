// Pixels to values and values to pixels, in DrawGraph's own arithmetic.
#include "view/view_mapping.h"

#include "plot/plot_mapping.h"

#include <cmath>

namespace plotwerk {

ViewGeometry ViewGeometry::Of(const PlotSettings& s, std::int32_t width, std::int32_t height)
{
    return ViewGeometry{s.MinX, s.MaxX, s.MinY, s.MaxY, width, height};
}

bool ViewGeometry::Usable() const
{
    const auto finite = [](Extended v) { return std::isfinite(static_cast<double>(v)); };
    return Width > 0 && Height > 0 && finite(MinX) && finite(MaxX) && finite(MinY) &&
           finite(MaxY) && MinX < MaxX && MinY < MaxY;
}

double ViewGeometry::ColumnX(std::int32_t column) const
{
    // The very expression the curves are sampled with.
    return static_cast<double>((MaxX - MinX) * column / Width + MinX);
}

std::int32_t ViewGeometry::RowOf(double y) const
{
    return ClampOffset((MaxY - y) * Height / (MaxY - MinY));
}

double ViewGeometry::RowY(std::int32_t row) const
{
    // Rows from 0 down cover [row, row + 1) of the scaled distance from
    // MaxY (truncation toward zero), so their middle is row + 1/2.
    return static_cast<double>(MaxY - (Extended(row) + Extended(0.5)) * (MaxY - MinY) / Height);
}

double ViewGeometry::PixelWidth() const { return static_cast<double>((MaxX - MinX) / Width); }

double ViewGeometry::PixelHeight() const { return static_cast<double>((MaxY - MinY) / Height); }

double ViewGeometry::XAt(double devicePixelX) const
{
    return static_cast<double>(MinX + Extended(devicePixelX) * (MaxX - MinX) / Width);
}

double ViewGeometry::YAt(double devicePixelY) const
{
    return static_cast<double>(MaxY - Extended(devicePixelY) * (MaxY - MinY) / Height);
}

double ViewGeometry::PixelAtX(double x) const
{
    return static_cast<double>((Extended(x) - MinX) * Width / (MaxX - MinX));
}

std::int32_t DevicePixel(double logical, double ratio)
{
    return ClampOffset(Extended(std::floor(logical * ratio)));
}

} // namespace plotwerk
