// The rows of the value table plotwerk-render writes as CSV: --table A:B:S,
// or the diagram's x range by its scale step.
#pragma once

#include "render_cli/render_options.h"

#include <string>

namespace plotwerk {

// "A:B:S" with numbers as ParseNumber reads them. Throws UsageError when the
// text is no such triple, S is not positive, A lies beyond B or the table
// would have more rows than it may.
TableRows ParseTable(const std::string& option, const std::string& text, char separator);

// The rows a CSV run writes: --table's, else MinX to MaxX (the lower end
// first) by StepX. Throws UsageError naming --x/--step-x when those make no
// table. Not for other formats, which have no table.
TableRows TableOf(const RenderOptions& options);

} // namespace plotwerk
