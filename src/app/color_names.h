// Colours in words, for screen readers: a swatch and the plot's description
// say "blau" rather than a number.
#pragma once

#include "plot/color.h"

#include <QString>

namespace plotwerk {

// The German name of one of the sixteen basic colours, otherwise the colour's
// three parts ("Rot 18, Grün 52, Blau 86").
QString ColorName(TColor color);

} // namespace plotwerk
