// The print command's seven steps over any print device.
#include "output/print/print_diagram.h"

#include "plot/draw_graph.h"
#include "output/print/print_device.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace plotwerk {

namespace {

// A size being typed may be negative for a moment; it prints as nothing
// rather than handing the renderer a rectangle turned inside out.
int DiagramExtent(long long pixels)
{
    return static_cast<int>(std::clamp<long long>(pixels, 0, INT_MAX));
}

// The size fields accept at most this many millimetres and clamp to it when
// left, but a menu command reads them while a larger number is still being
// typed. Held to the same bound here, a diagram stays a few million columns
// wide instead of two billion, which would keep the renderer sampling for
// minutes.
constexpr Extended kLargestDiagramMm = 1000000;

int DiagramSide(Extended mm, int dpi)
{
    return DiagramExtent(MillimetresToPixels(std::min(mm, kLargestDiagramMm), dpi));
}

} // namespace

void PrintDiagram(PrintDevice& device, const DiagramSize& size, const PlotSettings& settings,
                  TFormulaEngine& engine, const PlacementWatch& watch)
{
    device.SetDocumentTitle(kPrintDocumentTitle);
    // The horizontal resolution serves both directions of the diagram; only
    // the canvas font follows the vertical one.
    const int dpi = device.DpiX();
    device.BeginDocument();
    try {
        const int margin = MillimetresToPixels(kPrintMarginMm, dpi);
        int width = 0;
        int height = 0;
        if (size.AutoSize) {
            width = DiagramExtent(static_cast<long long>(device.PageWidth()) - 2LL * margin);
            height = DiagramExtent(static_cast<long long>(device.PageHeight()) - 2LL * margin);
        } else {
            width = DiagramSide(size.WidthMm, dpi);
            height = DiagramSide(size.HeightMm, dpi);
        }
        Canvas& canvas = device.PageCanvas();
        if (watch)
            watch(DiagramPlacement{dpi, width, height, margin, margin});
        DrawGraph(canvas, settings, engine, dpi, width, height, margin, margin);
    } catch (...) {
        // A half-drawn plot is worth no sheet of paper, and an open job
        // would block every later print.
        device.AbortDocument();
        throw;
    }
    device.EndDocument();
}

} // namespace plotwerk
