// The print command proper: one page with the plot drawn anew at the
// printer's resolution, 15 mm in from the printable corner, at its size in
// millimetres or filling the printable area less the margins.
#pragma once

#include "formula/extended.h"
#include "plot/millimetres.h"
#include "plot/plot_settings.h"

#include <functional>

namespace plotwerk {

class PrintDevice;
class TFormulaEngine;

// Where DrawGraph puts the diagram on the page, in the device's pixels.
struct DiagramPlacement {
    int Dpi = 0;
    int Width = 0, Height = 0;
    int Left = 0, Top = 0;
};
// Told where the diagram goes just before it is drawn (tests watch a job
// through it).
using PlacementWatch = std::function<void(const DiagramPlacement&)>;

// AutoSize, BreitEd.Value and HochEd.Value as they stand when printing.
struct DiagramSize {
    bool AutoSize = true;
    Extended WidthMm = 150, HeightMm = 150;
};

inline constexpr const char* kPrintDocumentTitle = "Plotwerk";
inline constexpr Extended kPrintMarginMm = 15;

// Title, horizontal dpi, begin, margin, size, DrawGraph with the settings,
// end: in that order. If DrawGraph throws, the job is abandoned (nothing of
// it is printed) and the error passes on. A negative size draws as an empty
// diagram.
void PrintDiagram(PrintDevice& device, const DiagramSize& size, const PlotSettings& settings,
                  TFormulaEngine& engine, const PlacementWatch& watch = {});

} // namespace plotwerk
