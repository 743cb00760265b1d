// What plotwerk-render writes instead of a picture: the special points of
// the plot's formulas as JSON, or their value table as CSV.
#pragma once

#include "render_cli/output_format.h"
#include "render_cli/render_options.h"

#include <QByteArray>

namespace plotwerk {

// The document for kind (Json or Csv), for well-formed formulas (checked
// before). The points are sought on the x range and judged visible against
// the y range; the table has options.Table's rows, written as RFC 4180
// with "." or, where options.Separator is the comma (--decimal-comma), with
// ";" and ",". Throws RenderFailure naming --x when the x range has no
// width to search.
QByteArray AnalysisDocument(const RenderOptions& options, OutputKind kind);

} // namespace plotwerk
