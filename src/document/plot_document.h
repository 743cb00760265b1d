// A plot document: every setting of the main window, as one value that is
// saved to and opened from a .plotwerk file (document_file.h).
#pragma once

#include "plot/plot_settings.h"

#include <array>

namespace plotwerk {

struct PlotDocument {
    PlotSettings Plot;
    // "Diagrammbreite automatisch": the diagram fills the window; the sizes
    // below count only without it (BreitEd, HochEd: whole millimetres).
    bool AutoSize = true;
    Extended WidthMm = 150, HeightMm = 150;
    // The analysis panel's boxes: "f′" of each formula (its first
    // derivative drawn dashed) and "Punkte im Diagramm" (the special
    // points circled in prints, exports and copies too).
    std::array<bool, 3> Derivatives{};
    bool PointsInDiagram = false;

    bool operator==(const PlotDocument&) const = default;
};

} // namespace plotwerk
