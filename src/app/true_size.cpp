// Works out the window's true diagram size on the screen.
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
