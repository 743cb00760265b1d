// What the search finds for one probe (a formula, or the difference of two),
// and the thresholds that tell a zero from a jump or a pole.
#pragma once

#include "analysis/samples.h"
#include "analysis/sign_runs.h"
#include "analysis/special_points.h"

#include <vector>

namespace plotwerk::analysis {

struct Findings {
    std::vector<SpecialPoint> Zeros, Extrema, Inflections;
    std::vector<Break> Breaks;
    bool Complete = true;
};

// The range searched and the measures that make numbers small or large in
// it.
struct Frame {
    Extended Min = 0, Max = 0;
    // Runs narrower than this are single points: x cannot be told apart at
    // the range's scale (x^3 is 0 for |x| below about 1e-1645).
    Extended Negligible = 0;
    // The typical size of |f| (of f', f'') over the samples, for telling
    // continuity at a corner from a jump.
    Extended Typical[3] = {0, 0, 0};

    bool Inside(Extended x) const { return x >= Min && x <= Max; }
    bool Within(Extended x) const { return x > Min && x < Max; }
};

// Values no larger than this share of their cell's scale go to 0 across a
// change of sign (a zero); no smaller than its inverse, to infinity (a pole).
inline Extended SmallShare() { return ldexp(Extended(1), -10); }

bool Narrow(const Run& r, const Frame& frame);

// Zeros (Crossing, Touch, Edge, Stretch) and, unless for an intersection,
// the breaks that the sign runs of f show.
void CollectZeros(Probe& probe, const std::vector<Run>& runs, const Frame& frame, bool intersection,
                  Findings& out);

// Extrema from the runs of f' (order 1), or inflection points from those
// of f'' (order 2); poles of f that only f' shows go to the breaks.
void CollectTurns(Probe& probe, int order, const std::vector<Run>& runs, const Frame& frame,
                  Findings& out);

// Jumps and poles in the cells where sampling never agreed.
void CollectJumps(Probe& probe, const std::vector<std::pair<Sample, Sample>>& suspects,
                  const Frame& frame, const Budget& budget, Findings& out);

} // namespace plotwerk::analysis
