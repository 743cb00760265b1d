// How the plot font becomes a toolkit font on a surface: its size in pixels
// there and the face it resolves to.
#pragma once

#include "plot/plot_font.h"

#include <QFont>

namespace plotwerk {

// Character height in pixels of the font on a surface of vertical
// resolution deviceDpiY. On the screen (deviceDpiY == screenDpi) a height of
// -h is h pixels; elsewhere the size carries over in whole points:
// points = round(h * 72 / screenDpi), pixels = round(points * deviceDpiY / 72).
// A positive height (cell height) is treated like its negative.
int DeviceCharacterHeight(const PlotFont& font, int screenDpi, int deviceDpiY);

// The toolkit font with the given character height in pixels. "Courier New"
// resolves through fontconfig to a metric-compatible face.
QFont ToQFont(const PlotFont& font, int pixelHeight);

} // namespace plotwerk
