// The window's true diagram size (see true_size.h).
#include "app/true_size.h"

#include "output/render/vector_render.h"
#include "plot/millimetres.h"

namespace plotwerk {

QSize TrueSizeDots(const DiagramSize& size, QSize screenPixels, int screenDpi)
{
    if (size.AutoSize)
        return PixelsToDots(screenPixels, screenDpi);
    return {MillimetresToPixels(size.WidthMm, kVectorDpi),
            MillimetresToPixels(size.HeightMm, kVectorDpi)};
}

} // namespace plotwerk
