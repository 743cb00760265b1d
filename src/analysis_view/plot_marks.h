// The special points drawn into the plot itself ("Punkte im Diagramm"):
// what the window circles in prints, exports and copies, and what
// plotwerk-render circles for a document that asks for it.
#pragma once

#include "analysis/special_points.h"
#include "analysis_view/point_list.h"
#include "plot/plot_settings.h"

#include <array>
#include <string>
#include <vector>

namespace plotwerk {

// The special points of the formulas between the range's ends, taken in
// either order; none for a range without width or beyond the numbers.
analysis::PlotPoints SpecialPointsBetween(const std::array<std::string, 3>& terms, Extended minX,
                                          Extended maxX);

// One mark per listed point, in the colour of the field it is listed under.
std::vector<PlotMark> MarksOf(const std::vector<PointSection>& sections);

// The marks of the settings' formulas over their x range: the two above
// in one go, for a drawing that keeps no list.
std::vector<PlotMark> SpecialPointMarks(const PlotSettings& settings);

} // namespace plotwerk
