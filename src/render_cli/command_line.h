// plotwerk-render's command line into a RenderOptions: which options exist,
// how their values are found, and in which order the values are read.
#pragma once

#include "render_cli/render_options.h"

#include <string>
#include <vector>

namespace plotwerk {

// args without the program's name. Numbers are read with the decimal comma
// when --decimal-comma is given anywhere, else with localeSeparator. Throws
// UsageError for the first argument it cannot take, in the order given.
// The settings and size of start (a plot document's) are what the options
// then change; by default the window's.
RenderOptions ParseCommandLine(const std::vector<std::string>& args, char localeSeparator,
                               const RenderOptions& start = RenderOptions{});

} // namespace plotwerk
