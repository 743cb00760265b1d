// Draws the diagram inside its frame.
#include "plot/framed_draw.h"

#include "plot/draw_graph.h"
#include "plot/offset_canvas.h"

namespace plotwerk {

void DrawFramed(Canvas& canvas, const PlotSettings& settings, TFormulaEngine& engine, int dpi,
                QSize size, int margin)
{
    if (margin <= 0) {
        DrawGraph(canvas, settings, engine, dpi, size.width(), size.height(), 0, 0);
        return;
    }
    canvas.SetPenWidth(1);
    canvas.SetPenColor(settings.BackgroundColor);
    canvas.SetBrushColor(settings.BackgroundColor);
    // An 800 x 600 diagram with margin 20 fills 840 x 640, the border counted on both sides.
    canvas.Rectangle(0, 0, size.width() + 2 * margin, size.height() + 2 * margin);
    OffsetCanvas framed(canvas, margin, margin);
    // Left and top stay 0 because framed adds the margin to each position; passing it here too
    // would shift the plot twice.
    DrawGraph(framed, settings, engine, dpi, size.width(), size.height(), 0, 0);
}

} // namespace plotwerk
