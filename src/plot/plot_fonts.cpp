// Turns a plot font into a toolkit font.
#include "plot/plot_fonts.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace plotwerk {

namespace {

// a * b / c rounded to the nearest whole number, halves away from zero.
long long MulDivRound(long long a, long long b, long long c)
{
    const long long product = a * b;
    const long long half = c / 2;
    return product >= 0 ? (product + half) / c : (product - half) / c;
}

} // namespace

int DeviceCharacterHeight(const PlotFont& font, int screenDpi, int deviceDpiY)
{
    const long long height = std::llabs(static_cast<long long>(font.Height));
    if (deviceDpiY == screenDpi || screenDpi <= 0)
        return static_cast<int>(std::min<long long>(height, INT_MAX));
    const long long points = MulDivRound(height, 72, screenDpi);
    return static_cast<int>(std::min<long long>(MulDivRound(points, deviceDpiY, 72), INT_MAX));
}

QFont ToQFont(const PlotFont& font, int pixelHeight)
{
    QFont result(QString::fromStdString(font.Name));
    result.setPixelSize(pixelHeight > 0 ? pixelHeight : 1);
    result.setBold(font.Bold);
    result.setItalic(font.Italic);
    result.setUnderline(font.Underline);
    result.setStrikeOut(font.StrikeOut);
    return result;
}

} // namespace plotwerk
