// Where a point of the plot sits on the diagram: the same mapping the
// curves use, in the diagram's own units (pixels of the shown bitmap).
#pragma once

#include "formula/extended.h"

#include <optional>

namespace plotwerk {

struct Spot {
    double X = 0, Y = 0;
};

// (x, y) of the plot [minX, maxX] × [minY, maxY] drawn width × height
// large (either range may be reversed); std::nullopt when the point lies
// outside or the ranges have no width.
std::optional<Spot> SpotOnPlot(Extended x, Extended y, Extended minX, Extended maxX, Extended minY,
                               Extended maxY, double width, double height);

} // namespace plotwerk
