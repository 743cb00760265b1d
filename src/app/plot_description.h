// What the plot shows, in one sentence for screen readers: each term drawn
// with its colour, then the ranges ("y = sqrt(x) blau; x von -10 bis 10,
// y von -10 bis 10").
#pragma once

#include "plot/plot_settings.h"

#include <QString>

namespace plotwerk {

// Empty terms are left out; the numbers are written as the plot writes its
// scale values.
QString PlotDescription(const PlotSettings& settings);

} // namespace plotwerk
