// plotwerk-render's command line into a RenderOptions: which options exist,
// how their values are found, and in which order the values are read.
#pragma once

#include "render_cli/render_options.h"

#include <string>
#include <vector>

namespace plotwerk {

// args without the program's name. Numbers and formulas are read with the
// decimal comma when --decimal-comma is given anywhere, else with separator
// (plotwerk-render's is '.'). Throws UsageError for the first argument it
// cannot take, in the order given. The settings and size of start (a plot
// document's) are what the options then change; by default the window's.
// start's formulas are as a document holds them, with '.': they come out
// with the separator of the run, as the formulas given with -f.
RenderOptions ParseCommandLine(const std::vector<std::string>& args, char separator,
                               const RenderOptions& start = RenderOptions{});

} // namespace plotwerk
