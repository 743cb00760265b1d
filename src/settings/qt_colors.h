// Conversions between the program's colour and font settings and Qt's types.
#pragma once

#include "plot/color.h"
#include "plot/plot_font.h"

#include <QColor>
#include <QFont>

namespace plotwerk {

QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);

// The font as the font dialog shows it; a negative height is a character
// height in pixels at the screen's dpi, which the dialog shows in points.
QFont ToDialogFont(const PlotFont& font, int dpi);
// Name, size and style from the dialog; the colour stays as it was.
PlotFont FromDialogFont(const QFont& font, int dpi, TColor color);

} // namespace plotwerk
