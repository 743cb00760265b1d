// Colour and font conversions to and from Qt.
#include "settings/qt_colors.h"

#include <cmath>

namespace plotwerk {

// Copies colours by channel and fonts by field between the plot's types and Qt's, converting
// heights between pixels and points (72 to the inch) through the dpi.
QColor ToQColor(TColor color) { return QColor(RedOf(color), GreenOf(color), BlueOf(color)); }

TColor FromQColor(const QColor& color)
{
    return RGBColor(color.red(), color.green(), color.blue());
}

QFont ToDialogFont(const PlotFont& font, int dpi)
{
    QFont result(QString::fromStdString(font.Name));
    // Height 0 leaves Qt's default size; -16 at 96 dpi becomes 12 points.
    if (font.Height != 0)
        result.setPointSizeF(std::abs(font.Height) * 72.0 / dpi);
    result.setBold(font.Bold);
    result.setItalic(font.Italic);
    result.setUnderline(font.Underline);
    result.setStrikeOut(font.StrikeOut);
    return result;
}

PlotFont FromDialogFont(const QFont& font, int dpi, TColor color)
{
    PlotFont result;
    result.Name = font.family().toStdString();
    // A QFont sized in pixels reports -1 points, so its pixel size is taken directly. Heights come
    // back negative whatever sign they had before.
    if (font.pointSizeF() > 0)
        result.Height = -int(std::lround(font.pointSizeF() * dpi / 72.0));
    else
        result.Height = -font.pixelSize();
    result.Bold = font.bold();
    result.Italic = font.italic();
    result.Underline = font.underline();
    result.StrikeOut = font.strikeOut();
    result.Color = color;
    return result;
}

} // namespace plotwerk
