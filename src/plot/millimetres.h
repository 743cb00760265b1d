// Millimetres to device pixels: the one conversion the screen view, the
// printer and the command-line renderer share, so that they agree to the
// pixel.
#pragma once

#include "formula/extended.h"

namespace plotwerk {

// mm ÷ 25.39995 × dpi, truncated toward zero; saturates at the int range
// so that any typed value stays defined.
int MillimetresToPixels(Extended mm, int dpi);

} // namespace plotwerk
