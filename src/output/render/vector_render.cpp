// Vector rendering: DrawGraph on an SVG generator or a PDF writer in memory.
#include "output/render/vector_render.h"

#include "output/render/output_failure.h"
#include "output/render/pdf_page_box.h"
#include "output/svg/svg_plot.h"
#include "plot/framed_draw.h"
#include "plot/qpainter_canvas.h"
#include "settings/screen_density.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace plotwerk {

namespace {

const QString kTitle = QStringLiteral("Plotwerk");

void Draw(QPaintDevice& device, const PlotSettings& settings, TFormulaEngine& engine, QSize dots,
          int margin)
{
    // Declared before the canvas that draws through it, so it outlives the canvas; its destructor
    // ends the drawing on the device when the function returns or DrawFramed throws.
    QPainter painter(&device);
    if (!painter.isActive())
        throw EOutputFailure(EOutputFailure::TCause::Drawing,
                             "die Zeichnung lässt sich nicht beginnen");
    // The settings go in unscaled, without the SettingsAtDpi step of raster output; the canvas is
    // given both resolutions instead.
    QPainterCanvas canvas(painter, kScreenDpi, kVectorDpi);
    DrawFramed(canvas, settings, engine, kVectorDpi, dots, margin);
}

} // namespace

QSizeF DotsToMillimetres(QSize dots)
{
    // 508 dots per inch over 25.4 mm are 20 dots per millimetre, so 3000 dots give 150 mm.
    return {dots.width() * 25.4 / kVectorDpi, dots.height() * 25.4 / kVectorDpi};
}

QSize PixelsToDots(QSize pixels, int dpi)
{
    // Multiplied as double, so large sizes cannot overflow an int. At 96 dpi, 100 pixels are
    // 529.17 dots and become 529. dpi must not be 0.
    const auto dots = [dpi](int n) { return int(std::lround(double(n) * kVectorDpi / dpi)); };
    return {dots(pixels.width()), dots(pixels.height())};
}

QByteArray RenderSvg(const PlotSettings& settings, TFormulaEngine& engine, QSize diagram,
                     int margin)
{
    return PlotSvg(settings, engine, diagram, margin, kScreenDpi, kVectorDpi);
}

QByteArray RenderPdf(const PlotSettings& settings, TFormulaEngine& engine, QSize diagram,
                     int margin)
{
    // Only the page counts the margin on both sides; Draw below gets the bare diagram and the
    // margin separately.
    const QSize dots = diagram + QSize(2 * margin, 2 * margin);
    const QSizeF mm = DotsToMillimetres(dots);
    // 72 points make an inch: 3000 dots are 150 mm or 425.197 points, for which the writer gets a
    // page of 426.
    const QSizeF points(mm.width() * 72 / 25.4, mm.height() * 72 / 25.4);
    // The writer knows whole points only; its page is made that much
    // larger, so the canvas draws the whole diagram, and the page box is
    // then cut to the diagram's own size.
    const QSize wholePoints(int(std::ceil(points.width())), int(std::ceil(points.height())));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block ends the writer's life before the buffer is read.
        QPdfWriter pdf(&buffer);
        pdf.setResolution(kVectorDpi);
        pdf.setTitle(kTitle);
        pdf.setCreator(QStringLiteral("plotwerk-render"));
        // ExactMatch keeps Qt from swapping the size for a standard paper format that is nearly as
        // large.
        const QPageSize page(wholePoints, QString(), QPageSize::ExactMatch);
        // Set before the painter starts, with zero margins so that the drawing's origin is the
        // corner of the page.
        if (!pdf.setPageLayout(QPageLayout(page, QPageLayout::Portrait, QMarginsF())))
            throw EOutputFailure(EOutputFailure::TCause::Size,
                                 "diese Seitengröße nimmt das PDF nicht an");
        Draw(pdf, settings, engine, diagram, margin);
    }
    return WithPageBox(buffer.data(), points);
}

} // namespace plotwerk
