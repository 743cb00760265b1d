// Converts millimetres to device pixels.
#include "plot/millimetres.h"

#include <climits>
#include <cmath>

namespace plotwerk {

int MillimetresToPixels(Extended mm, int dpi)
{
    // Divided first and multiplied second, as the screen view does, so that
    // screen and paper agree to the pixel.
    const Extended pixels = trunc(mm / 25.39995L * dpi);
    if (isnan(pixels))
        return 0;
    if (pixels >= static_cast<Extended>(INT_MAX))
        return INT_MAX;
    if (pixels <= static_cast<Extended>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(pixels);
}

} // namespace plotwerk
