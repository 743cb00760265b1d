// Everything a call of plotwerk-render asks for, as plain values: the
// window's settings (with the window's defaults), the diagram's size, the
// resolution of raster output and where the result goes.
#pragma once

#include "plot/plot_settings.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace plotwerk {

// --size: whole millimetres (as the window's size fields) or pixels.
struct DiagramSizeArg {
    int Width = 150;
    int Height = 150;
    bool Millimetres = true;
};

// --table A:B:S: the value table's rows x_i = First + i*Step up to Last.
struct TableRows {
    Extended First = 0;
    Extended Last = 0;
    Extended Step = 1;
};

struct RenderOptions {
    PlotSettings Settings;
    DiagramSizeArg Size;
    int Dpi = 96;
    // --margin: a border of the background colour around the diagram, so
    // that the value texts at its edges show whole.
    Extended MarginMm = 0;
    char Separator = '.';
    std::string Output;             // "-": standard output
    std::string Extension;          // lower case, without the dot
    std::optional<TableRows> Table; // none: the x range by its step
    bool Help = false;
    bool Version = false;
    // Plot documents named on the command line (DATEI.plotwerk): the
    // settings to start from; with --outdir each is drawn in turn.
    std::vector<std::string> Documents;
    std::string OutDir;     // --outdir: the folder of the drawings of several documents
    bool SizeGiven = false; // --size was given (a document's size counts otherwise)
    // A document's analysis boxes ("f′" per formula, "Punkte im
    // Diagramm"): what DrawnSettings adds to the drawing.
    std::array<bool, 3> Derivatives{};
    bool PointsInDiagram = false;
};

} // namespace plotwerk
