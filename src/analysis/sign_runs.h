// One order of a probe as runs of equal sign class over the samples, each
// change of class between two samples narrowed by bisection until the two
// runs' ends are neighbouring numbers.
#pragma once

#include "analysis/bracket_refine.h"
#include "analysis/probe.h"

#include <vector>

namespace plotwerk::analysis {

struct Point {
    Extended X = 0;
    Value V;
    // Size of the values in the sample cell the point was found in: what
    // "small" and "large" are measured against.
    Extended Scale = 0;
};

struct Run {
    Sign S = Sign::Undefined;
    Point First, Last;
};

// The points must be in increasing x. Refinement stops when the budget is
// out; runs then may end apart.
std::vector<Run> SignRuns(Probe& probe, int order, const std::vector<Point>& points,
                          const Budget& budget);

// Whether the runs' ends are neighbours (the change of class between them
// was narrowed all the way).
inline bool Touching(const Run& a, const Run& b) { return Adjacent(a.Last.X, b.First.X); }

} // namespace plotwerk::analysis
