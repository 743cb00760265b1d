// Raster rendering: the font rule, then DrawGraph on the image's pixels.
#include "output/render/render_to_image.h"

#include "output/render/output_failure.h"
#include "plot/banded_draw.h"
#include "plot/framed_draw.h"
#include "plot/qpainter_canvas.h"
#include "plot/raster_image.h"
#include "settings/screen_density.h"

namespace plotwerk {

PlotSettings SettingsAtDpi(const PlotSettings& settings, int dpi)
{
    PlotSettings scaled = settings;
    scaled.Font = FontAtDensity(settings.Font, ScreenDensity{kScreenDpi, double(dpi) / kScreenDpi});
    return scaled;
}

namespace {

// A painter on an image with a ratio would scale by it; the resolution
// travels with the image into exported files.
void PrepareImage(QImage& image, int dpi)
{
    image.setDevicePixelRatio(1);
    image.setDotsPerMeterX(DotsPerMetre(dpi));
    image.setDotsPerMeterY(DotsPerMetre(dpi));
}

} // namespace

void RenderInto(QImage& image, const PlotSettings& settings, TFormulaEngine& engine, int dpi,
                int margin)
{
    PrepareImage(image, dpi);
    QPainterCanvas canvas(image, dpi);
    DrawFramed(canvas, SettingsAtDpi(settings, dpi), engine, dpi,
               image.size() - QSize(2 * margin, 2 * margin), margin);
}

void RenderInto(QImage& image, const PlotSettings& settings, TFormulaEngine& engine,
                SecondBand& second, int dpi)
{
    PrepareImage(image, dpi);
    // Converted as the canvas would, before both threads share the pixels.
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32 &&
        image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_RGB32);
    DrawGraphInBands(image, dpi, SettingsAtDpi(settings, dpi), engine, second, dpi);
}

QImage RenderToImage(const PlotSettings& settings, TFormulaEngine& engine, QSize pixels, int dpi,
                     int margin)
{
    QImage image = NewRasterImage(pixels + QSize(2 * margin, 2 * margin));
    if (image.isNull())
        throw EOutputFailure(EOutputFailure::TCause::Size,
                             "für " + std::to_string(pixels.width()) + " × " +
                                 std::to_string(pixels.height()) +
                                 " Pixel reicht der Arbeitsspeicher nicht");
    RenderInto(image, settings, engine, dpi, margin);
    return image;
}

} // namespace plotwerk
