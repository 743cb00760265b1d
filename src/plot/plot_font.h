// The font of the value texts and term captions, as the font dialog holds it.
#pragma once

#include "plot/color.h"

#include <string>

namespace plotwerk {

struct PlotFont {
    std::string Name = "Courier New";
    // Negative: character height in screen pixels (at the screen's dpi);
    // the size in points is derived from it on surfaces of other resolutions.
    int Height = -11;
    bool Bold = true;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    TColor Color = clBlack;

    bool operator==(const PlotFont&) const = default;
};

} // namespace plotwerk
