// The special points of the plot's formulas as one JSON document: what
// plotwerk-render --format json writes (layout: plotwerk-points-1.schema.json
// beside this file).
#pragma once

#include "analysis/special_points.h"

#include <string>

namespace plotwerk {

// points found on the x range [minX, maxX]; minY and maxY are the
// diagram's y range, which decides each point's "visible". The ranges are
// written as given (a reversed range stays reversed); a point is visible
// when its y lies between the two ends of the y range, ends included.
// Numbers are the shortest text that reads back as the same Extended;
// the text ends with a line feed.
std::string PointsJson(const analysis::PlotPoints& points, Extended minX, Extended maxX,
                       Extended minY, Extended maxY);

} // namespace plotwerk
