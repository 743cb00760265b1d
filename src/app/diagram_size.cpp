// Diagram size rules of the screen view.
#include "app/diagram_size.h"

#include "plot/millimetres.h"

namespace plotwerk {

// Works out the diagram's size in pixels and tests whether a bitmap of a given size may be made.
QSize WantedDiagramSize(bool automatic, QSize scrollBoxOuter, Extended widthMm, Extended heightMm,
                        int dpi)
{
    if (automatic)
        return {scrollBoxOuter.width() - 5, scrollBoxOuter.height() - 5};
    return {MillimetresToPixels(widthMm, dpi), MillimetresToPixels(heightMm, dpi)};
}

bool BitmapSizeFits(QSize size)
{
    constexpr long long maxSide = 32767;
    constexpr long long maxPixels = 64LL * 1024 * 1024;
    const long long w = size.width(), h = size.height();
    // Zero passes, negative sides do not; 32767 by 2048 fits, 32767 by 2049 is too many pixels.
    return w >= 0 && h >= 0 && w <= maxSide && h <= maxSide && w * h <= maxPixels;
}

} // namespace plotwerk
