// Screen density: the conversions between the window's logical pixels and
// the device pixels the plot is drawn in.
#include "settings/screen_density.h"

#include <QPaintDevice>

#include <climits>
#include <cmath>

namespace plotwerk {

int ScreenDensity::DeviceDpi() const { return int(std::lround(LogicalDpi * Ratio)); }

ScreenDensity DensityOf(const QPaintDevice& device)
{
    return ScreenDensity{device.logicalDpiX(), device.devicePixelRatio()};
}

namespace {

int LogicalLength(int device, double ratio)
{
    if (device <= 0 || ratio <= 0)
        return device;
    // The tolerance keeps an exact quotient (1133 / 1.1333...) from being
    // pushed up by its last bit.
    const double logical = std::ceil(device / ratio - 1e-9);
    return logical >= INT_MAX ? INT_MAX : int(logical);
}

} // namespace

QSize LogicalSizeFor(QSize deviceSize, double ratio)
{
    return {LogicalLength(deviceSize.width(), ratio), LogicalLength(deviceSize.height(), ratio)};
}

PlotFont FontAtDensity(PlotFont font, const ScreenDensity& density)
{
    if (density.Ratio != 1) {
        const double scaled = std::round(font.Height * density.Ratio);
        font.Height = scaled >= INT_MAX ? INT_MAX : scaled <= -INT_MAX ? -INT_MAX : int(scaled);
    }
    return font;
}

int DotsPerMetre(int dpi) { return int(std::lround(dpi / 0.0254)); }

} // namespace plotwerk
