// Works out the pen width and draws the background and the axes.
#include "plot/plot_frame.h"

#include "plot/plot_mapping.h"
#include "plot/scale_marks.h"

namespace plotwerk {

// Paints the plot background first, then the axes over it, then leaves marks, texts and grid to
// DrawScaleMarks. Positions are offsets from MapOffset added to a rectangle edge with AddClamped,
// so extreme ranges saturate. Pen width, text mode and pen colour stay set on the canvas for
// whatever is drawn next.
std::int32_t PenWidthFor(Extended millimetres, std::int32_t dpi)
{
    // 0.5 mm at 96 dpi is about 1.89, which truncates to 1.
    const std::int32_t width = ClampOffset(millimetres / 25.39995L * dpi);
    return width < 1 ? 1 : width;
}

void DrawFrame(Canvas& canvas, const PlotSettings& settings, std::int32_t dpi, const PlotRect& rect)
{
    canvas.SetPenWidth(PenWidthFor(settings.LineThicknessMm, dpi));
    canvas.SetTransparentText();

    canvas.SetBrushColor(settings.BackgroundColor);
    canvas.SetPenColor(settings.BackgroundColor);
    const std::int32_t right = AddClamped(rect.Left, rect.Width);
    const std::int32_t bottom = AddClamped(rect.Top, rect.Height);
    canvas.Rectangle(rect.Left, rect.Top, right, bottom);

    canvas.SetPenColor(settings.AxesColor);
    if (!settings.ShowAchsen)
        return;

    canvas.AssignFont(settings.Font);
    canvas.SetFontColor(settings.AxesColor);

    // Row of y = 0 below the top edge: MaxY 10, MinY -10 and Height 400 give 10 * 400 / 20 = 200.
    const std::int32_t r0 = MapOffset(settings.MaxY, rect.Height, settings.MaxY - settings.MinY);
    const std::int32_t y0 = AddClamped(rect.Top, r0);
    canvas.MoveTo(rect.Left, y0);
    canvas.LineTo(right, y0);

    const std::int32_t c0 = MapOffset(0 - settings.MinX, rect.Width, settings.MaxX - settings.MinX);
    const std::int32_t x0 = AddClamped(rect.Left, c0);
    canvas.MoveTo(x0, rect.Top);
    canvas.LineTo(x0, bottom);

    if (settings.ShowValues)
        DrawScaleMarks(canvas, settings, rect, r0, c0);
}

} // namespace plotwerk
