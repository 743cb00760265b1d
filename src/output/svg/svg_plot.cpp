// Assembles the plot's whole SVG document.
#include "output/svg/svg_plot.h"

#include "output/svg/svg_canvas.h"
#include "plot/framed_draw.h"

namespace plotwerk {

// Draws the framed plot onto an SvgCanvas and wraps the collected elements in an SVG document. The
// drawing must come before Elements() is read, and deviceDpi must not be zero, as the size in
// millimetres divides by it.
QByteArray PlotSvg(const PlotSettings& settings, TFormulaEngine& engine, QSize diagram, int margin,
                   int screenDpi, int deviceDpi)
{
    const QSize dots = diagram + QSize(2 * margin, 2 * margin);
    SvgCanvas canvas(dots.width(), dots.height(), screenDpi, deviceDpi);
    DrawFramed(canvas, settings, engine, deviceDpi, diagram, margin);
    // At 600 dpi, 1200 dots give 1200 * 25.4 / 600, written as "50.8mm".
    const auto mm = [deviceDpi](int d) { return SvgNumber(d * 25.4 / deviceDpi) + "mm"; };
    const std::string w = std::to_string(dots.width()), h = std::to_string(dots.height());
    const std::string document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
        mm(dots.width()) + "\" height=\"" + mm(dots.height()) + "\" viewBox=\"0 0 " + w + " " + h +
        "\">\n"
        "<title>Plotwerk</title>\n<desc>plotwerk-render</desc>\n" +
        canvas.Elements() + "</svg>\n";
    // QByteArray copies the bytes, so the result outlives the local string.
    return QByteArray(document.data(), qsizetype(document.size()));
}

} // namespace plotwerk
