// plotwerk-render and plot documents: a document as the starting point of
// the options (the command line's own options then override its values),
// and the options as a document for -o DATEI.plotwerk.
#pragma once

#include "document/plot_document.h"
#include "render_cli/render_options.h"

#include <string>

namespace plotwerk {

// The options a document stands for: its settings and its diagram size in
// millimetres. The formulas stay as the document holds them, with '.';
// ParseCommandLine gives them the separator of the run. There is no window to follow, so "AutoSize"
// counts for nothing here; the millimetre sizes are the diagram's size, as the window shows it with
// the box unticked.
RenderOptions OptionsFromDocument(const PlotDocument& document);

// The document of the options: their settings, the formulas with '.'
// whatever the separator of the run, and, given a --size in millimetres,
// that size with AutoSize off. start holds what the options
// do not say (the window's defaults, or the document they started from).
// Throws UsageError for a --size in pixels, which a document cannot hold.
PlotDocument DocumentFromOptions(const RenderOptions& options, const PlotDocument& start,
                                 bool sizeGiven);

// Whether path names a plot document (its extension, in any case).
bool IsDocumentPath(const std::string& path);

} // namespace plotwerk
