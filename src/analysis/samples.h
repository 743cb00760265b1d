// Where the search looks: a grid over the range, refined where the values
// of f, f' and f'' disagree with each other (the trapezoid rule for f from
// f', and for f' from f''), as they do near jumps, poles and oscillations
// too fast for the grid.
#pragma once

#include "analysis/probe.h"

#include <utility>
#include <vector>

namespace plotwerk::analysis {

struct Sample {
    Extended X = 0;
    Value V[3];
};

struct Sampling {
    std::vector<Sample> Points; // in increasing x
    // The narrowest cells that never agreed: a jump or a pole of f may lie
    // in each.
    std::vector<std::pair<Sample, Sample>> Suspects;
    // False when the budget ran out before every cell agreed.
    bool Complete = true;
};

// Cells of the first grid over [lo, hi].
constexpr int kGridCells = 256;

Sampling SampleAdaptively(Probe& probe, Extended lo, Extended hi, int orders, Budget& budget);

} // namespace plotwerk::analysis
