// The basic colours by name. The sixteen are those the
// colour dialog offers first, so a colour picked there is spoken by name.
#include "app/color_names.h"

#include <array>
#include <utility>

namespace plotwerk {

QString ColorName(TColor color)
{
    static const std::array<std::pair<TColor, const char*>, 16> names{{
        {RGBColor(0, 0, 0), "schwarz"},
        {RGBColor(0x80, 0, 0), "kastanienbraun"},
        {RGBColor(0, 0x80, 0), "grün"},
        {RGBColor(0x80, 0x80, 0), "olivgrün"},
        {RGBColor(0, 0, 0x80), "marineblau"},
        {RGBColor(0x80, 0, 0x80), "violett"},
        {RGBColor(0, 0x80, 0x80), "blaugrün"},
        {RGBColor(0x80, 0x80, 0x80), "grau"},
        {RGBColor(0xC0, 0xC0, 0xC0), "silbergrau"},
        {RGBColor(0xFF, 0, 0), "rot"},
        {RGBColor(0, 0xFF, 0), "hellgrün"},
        {RGBColor(0xFF, 0xFF, 0), "gelb"},
        {RGBColor(0, 0, 0xFF), "blau"},
        {RGBColor(0xFF, 0, 0xFF), "magenta"},
        {RGBColor(0, 0xFF, 0xFF), "türkis"},
        {RGBColor(0xFF, 0xFF, 0xFF), "weiß"},
    }};
    const TColor rgb = color & 0xFFFFFF;
    for (const auto& [value, name] : names)
        if (value == rgb)
            return QString::fromUtf8(name);
    return QStringLiteral("Rot %1, Grün %2, Blau %3")
        .arg(RedOf(rgb))
        .arg(GreenOf(rgb))
        .arg(BlueOf(rgb));
}

} // namespace plotwerk
