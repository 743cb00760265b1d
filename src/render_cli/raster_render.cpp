// Raster rendering (see raster_render.h).
#include "render_cli/raster_render.h"

#include "app/screen_density.h"
#include "plot/framed_draw.h"
#include "plot/plot_fonts.h"
#include "plot/qpainter_canvas.h"
#include "render_cli/diagram_extent.h"
#include "render_cli/render_errors.h"

namespace plotwerk {

QImage RenderRaster(const PlotSettings& settings, TFormulaEngine& engine, QSize pixels, int dpi,
                    int margin)
{
    // The raster canvas is the screen, where a font is as many pixels high
    // as it says; at another resolution it says the printer's height.
    PlotSettings scaled = settings;
    scaled.Font.Height = -DeviceCharacterHeight(settings.Font, kScreenDpi, dpi);

    QImage image(pixels + QSize(2 * margin, 2 * margin), QImage::Format_RGB32);
    if (image.isNull())
        throw RenderFailure("--size: für " + std::to_string(pixels.width()) + " × " +
                            std::to_string(pixels.height()) +
                            " Pixel reicht der Arbeitsspeicher nicht");
    {
        QPainterCanvas canvas(image, dpi);
        DrawFramed(canvas, scaled, engine, dpi, pixels, margin);
    }
    image.setDotsPerMeterX(DotsPerMetre(dpi));
    image.setDotsPerMeterY(DotsPerMetre(dpi));
    return image;
}

} // namespace plotwerk
