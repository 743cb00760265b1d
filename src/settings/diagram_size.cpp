// Diagram size rules of the screen view.
#include "settings/diagram_size.h"

#include "plot/millimetres.h"

#include <climits>
#include <cmath>

namespace plotwerk {

// Turns a scroll box or a size in millimetres into the diagram's pixel size, logical or device,
// and separately tests whether a bitmap of a given size is allowed. The device variant reuses the
// logical rule, passing the device dpi for millimetres and scaling the automatic result by the
// ratio. Neither raises a negative automatic size to zero; BitmapSizeFits refuses it.
QSize WantedDiagramSize(bool automatic, QSize scrollBoxOuter, Extended widthMm, Extended heightMm,
                        int dpi)
{
    if (automatic)
        return {scrollBoxOuter.width() - 5, scrollBoxOuter.height() - 5};
    return {MillimetresToPixels(widthMm, dpi), MillimetresToPixels(heightMm, dpi)};
}

namespace {

int DevicePixels(int logical, double ratio)
{
    const double device = std::trunc(logical * ratio);
    // Converting an out-of-range double to int is undefined, so the ends are held first.
    return device >= INT_MAX ? INT_MAX : device <= INT_MIN ? INT_MIN : int(device);
}

} // namespace

QSize WantedDeviceSize(bool automatic, QSize scrollBoxOuter, Extended widthMm, Extended heightMm,
                       const ScreenDensity& density)
{
    if (!automatic)
        return WantedDiagramSize(false, scrollBoxOuter, widthMm, heightMm, density.DeviceDpi());
    // The dpi of 0 is never read, since the automatic branch returns first.
    const QSize logical = WantedDiagramSize(true, scrollBoxOuter, widthMm, heightMm, 0);
    return {DevicePixels(logical.width(), density.Ratio),
            DevicePixels(logical.height(), density.Ratio)};
}

bool BitmapSizeFits(QSize size)
{
    constexpr long long maxSide = 32767;
    constexpr long long maxPixels = 64LL * 1024 * 1024;
    const long long w = size.width(), h = size.height();
    // 32767 x 2048 passes, 32767 x 2049 does not.
    return w >= 0 && h >= 0 && w <= maxSide && h <= maxSide && w * h <= maxPixels;
}

} // namespace plotwerk
