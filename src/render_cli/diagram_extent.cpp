// Works out diagram extents and checks them against the limits.
#include "render_cli/diagram_extent.h"

#include "output/render/vector_render.h"
#include "plot/millimetres.h"
#include "render_cli/render_errors.h"
#include "settings/diagram_size.h"

#include <cmath>
#include <string>

namespace plotwerk {

QSize RasterPixels(const DiagramSizeArg& size, int dpi)
{
    // A size in pixels is taken as it is, so dpi has no influence on it.
    if (!size.Millimetres)
        return {size.Width, size.Height};
    return {MillimetresToPixels(size.Width, dpi), MillimetresToPixels(size.Height, dpi)};
}

QSize VectorDots(const DiagramSizeArg& size)
{
    // Millimetres need no screen resolution in between; only pixel sizes are scaled from
    // kScreenDpi to dots.
    if (size.Millimetres)
        return RasterPixels(size, kVectorDpi);
    return PixelsToDots({size.Width, size.Height}, kScreenDpi);
}

void CheckDiagramFits(const DiagramSizeArg& size, int dpi, bool vector)
{
    // Vector output ignores the dpi argument here: the limit is tested at the screen's resolution,
    // not in the dots VectorDots returns.
    const int at = vector ? kScreenDpi : dpi;
    const QSize pixels = RasterPixels(size, at);
    if (BitmapSizeFits(pixels))
        return;
    const std::string given = std::to_string(size.Width) + "x" + std::to_string(size.Height) +
                              (size.Millimetres ? "mm" : "px");
    std::string where = "--size " + given;
    // The resolution is named only where it took part in the result. It is the one used for the
    // test, so for vector output the message shows the screen's.
    if (size.Millimetres)
        where += " bei " + std::to_string(at) + " dpi";
    throw RenderFailure(where + ": " + std::to_string(pixels.width()) + " × " +
                        std::to_string(pixels.height()) +
                        " Pixel sind mehr, als das Fenster zeichnen kann (höchstens 32767 "
                        "Pixel je Seite und 64 Millionen Pixel)");
}

} // namespace plotwerk
