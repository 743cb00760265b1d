// Reading the values of plotwerk-render's options: numbers as the window's
// numeric fields read them (with the decimal separator in force), ranges,
// colours, the font and the diagram's size. Each throws UsageError with a
// message that names the option.
#pragma once

#include "plot/color.h"
#include "plot/plot_font.h"
#include "render_cli/render_options.h"

#include <string>
#include <utility>

namespace plotwerk {

// A floating-point number: optional sign, digits with the separator,
// optional exponent.
Extended ParseNumber(const std::string& option, const std::string& text, char separator);

// "MIN:MAX"; either end may be the larger (a reversed range mirrors the plot).
std::pair<Extended, Extended> ParseRange(const std::string& option, const std::string& text,
                                         char separator);

// Line thickness in millimetres, within the field's range 0.00001 … 1000000.
Extended ParseLineWidth(const std::string& option, const std::string& text, char separator);

// The border around the diagram in millimetres, 0 … 1000.
Extended ParseMargin(const std::string& option, const std::string& text, char separator);

// Whole dots per inch, 1 … 9600.
int ParseDpi(const std::string& option, const std::string& text);

// A colour name (black, silver, …) or #rrggbb.
TColor ParseColour(const std::string& option, const std::string& text);

// "Family,points[,bold][,italic]"; with the decimal comma a fractional size
// is written "Family,10,5". The size carries over as the font dialog's does.
PlotFont ParseFont(const std::string& option, const std::string& text, char separator);

// "WxHmm" or "WxHpx", whole numbers of at least 1.
DiagramSizeArg ParseSize(const std::string& option, const std::string& text);

} // namespace plotwerk
