// Raster rendering (see raster_render.h).
#include "render_cli/raster_render.h"

#include "app/screen_density.h"
#include "plot/draw_graph.h"
#include "plot/plot_fonts.h"
#include "plot/qpainter_canvas.h"
#include "plot/raster_image.h"
#include "render_cli/diagram_extent.h"
#include "render_cli/render_errors.h"

namespace plotwerk {

QImage RenderRaster(const PlotSettings& settings, TFormulaEngine& engine, QSize pixels, int dpi)
{
    // The raster canvas is the screen, where a font is as many pixels high
    // as it says; at another resolution it says the printer's height.
    PlotSettings scaled = settings;
    scaled.Font.Height = -DeviceCharacterHeight(settings.Font, kScreenDpi, dpi);

    QImage image = NewRasterImage(pixels);
    if (image.isNull())
        throw RenderFailure("--size: für " + std::to_string(pixels.width()) + " × " +
                            std::to_string(pixels.height()) +
                            " Pixel reicht der Arbeitsspeicher nicht");
    {
        QPainterCanvas canvas(image, dpi);
        DrawGraph(canvas, scaled, engine, dpi, pixels.width(), pixels.height(), 0, 0);
    }
    image.setDotsPerMeterX(DotsPerMetre(dpi));
    image.setDotsPerMeterY(DotsPerMetre(dpi));
    return image;
}

} // namespace plotwerk
