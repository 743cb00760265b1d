// DrawGraph: runs the stages of one plot in their order on any canvas.
#include "plot/draw_graph.h"

#include "plot/curves.h"
#include "plot/derivative_curves.h"
#include "plot/plot_frame.h"

namespace plotwerk {

void DrawGraph(Canvas& canvas, const PlotSettings& settings, TFormulaEngine& engine, int dpi,
               int width, int height, int left, int top)
{
    PrepareVariables(engine);
    const PlotRect rect{width, height, left, top};
    DrawFrame(canvas, settings, dpi, rect);
    DrawCurves(canvas, settings, engine, rect);
    if (HasDerivativeCurves(settings))
        DrawDerivativeCurves(canvas, settings, engine, rect, dpi);
    if (!settings.Marks.empty())
        DrawMarks(canvas, settings, rect, dpi);
    if (settings.DrawTermsCheck)
        DrawTermCaptions(canvas, settings);
}

} // namespace plotwerk
