// The density the screen view renders at. Widgets are laid out in logical
// pixels; the screen shows devicePixelRatio device pixels for each, so the
// plot is drawn at logical dpi x ratio and shown 1:1 on the device.
#pragma once

#include "plot/plot_font.h"

#include <QSize>

class QPaintDevice;

namespace plotwerk {

// The screen's resolution the plot's settings are made for: font heights
// count its pixels, and vector output measures pixel sizes in them.
inline constexpr int kScreenDpi = 96;

struct ScreenDensity {
    int LogicalDpi = 96; // what fonts in points and the font dialog use
    double Ratio = 1;    // device pixels per logical pixel, fractional too

    // Dots per inch of the device pixels: the plot's dpi on the screen.
    int DeviceDpi() const;
    bool operator==(const ScreenDensity&) const = default;
};

// The density a widget (or any paint device) is shown at now.
ScreenDensity DensityOf(const QPaintDevice& device);

// The logical size whose device pixels hold a bitmap of deviceSize: rounded
// up, so that the whole bitmap is seen; what it covers beyond the bitmap is
// less than one logical pixel.
QSize LogicalSizeFor(QSize deviceSize, double ratio);

// A plot font's height is in logical pixels (the dialog shows it in points
// at the logical dpi); on the device it is as many device pixels as that
// height covers there, so texts keep their size on the glass.
PlotFont FontAtDensity(PlotFont font, const ScreenDensity& density);

// A QImage's dots per metre for a dpi, as image files record resolution.
int DotsPerMetre(int dpi);

} // namespace plotwerk
