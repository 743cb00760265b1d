// A plot document: every setting of the main window, as one value that is
// saved to and opened from a .plotwerk file (document_file.h).
#pragma once

#include "plot/plot_settings.h"

namespace plotwerk {

struct PlotDocument {
    PlotSettings Plot;
    // "Diagrammbreite automatisch": the diagram fills the window; the sizes
    // below count only without it (BreitEd, HochEd: whole millimetres).
    bool AutoSize = true;
    Extended WidthMm = 150, HeightMm = 150;

    bool operator==(const PlotDocument&) const = default;
};

} // namespace plotwerk
