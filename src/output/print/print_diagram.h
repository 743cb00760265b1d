// The print command proper: one page with the plot drawn anew at the
// printer's resolution, 15 mm in from the printable corner, at its size in
// millimetres or filling the printable area less the margins.
#pragma once

#include "formula/extended.h"
#include "plot/millimetres.h"

#include <functional>

namespace plotwerk {

class Canvas;
class PrintDevice;

// The main window's DrawGraph(Canvas, Dpi, Width, Height, Left, Top): reads
// the controls and draws.
using DrawGraphFn =
    std::function<void(Canvas& canvas, int dpi, int width, int height, int left, int top)>;

// AutoSize, BreitEd.Value and HochEd.Value as they stand when printing.
struct DiagramSize {
    bool AutoSize = true;
    Extended WidthMm = 150, HeightMm = 150;
};

inline constexpr const char* kPrintDocumentTitle = "Plotwerk";
inline constexpr Extended kPrintMarginMm = 15;

// Title, horizontal dpi, begin, margin, size, DrawGraph, end: in that order.
// If DrawGraph throws, the job is abandoned (nothing of it is printed) and
// the error passes on. A negative size draws as an empty diagram.
void PrintDiagram(PrintDevice& device, const DiagramSize& size, const DrawGraphFn& drawGraph);

} // namespace plotwerk
