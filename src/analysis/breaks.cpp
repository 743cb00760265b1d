// Jumps and poles that no change of sign shows (h(x)+1, 1/x^2 between two
// samples): in each cell where sampling never agreed, the half where f
// changes more is kept until the ends are neighbours; a change there that
// is still a fair share of the cell's is a jump, or a pole when f is huge
// on both sides.
#include "analysis/findings.h"

#include <algorithm>

namespace plotwerk::analysis {

namespace {

// More suspects than this are not followed: a formula that has them is
// beyond what the lists can hold anyway.
constexpr std::size_t kMostSuspects = 2 * kMostPoints;

} // namespace

void CollectJumps(Probe& probe, const std::vector<std::pair<Sample, Sample>>& suspects,
                  const Frame& frame, const Budget& budget, Findings& out)
{
    std::size_t followed = 0;
    for (const auto& [p, q] : suspects) {
        if (budget.Out() || ++followed > kMostSuspects) {
            out.Complete = false;
            return;
        }
        if (!Defined(p.V[0].S) || !Defined(q.V[0].S))
            continue;
        Extended lo = p.X, hi = q.X, flo = p.V[0].V, fhi = q.V[0].V;
        const Extended start = fabs(fhi - flo);
        bool gap = false;
        while (!budget.Out()) {
            const Extended m = Between(lo, hi);
            if (m == lo || m == hi)
                break;
            const Value v = probe.At(0, m);
            if (!Defined(v.S)) {
                gap = true; // the sign runs have its ends
                break;
            }
            if (fabs(v.V - flo) >= fabs(fhi - v.V)) {
                hi = m;
                fhi = v.V;
            } else {
                lo = m;
                flo = v.V;
            }
        }
        if (gap || !Adjacent(lo, hi))
            continue;
        const Extended change = fabs(fhi - flo);
        if (!(change >= start * ldexp(Extended(1), -6)) || change == 0)
            continue;
        const Extended scale = fmax(fabs(p.V[0].V), fabs(q.V[0].V));
        const bool pole = fmin(fabs(flo), fabs(fhi)) >= scale / SmallShare();
        const Extended x = Simplest(lo, hi);
        if (frame.Within(x))
            out.Breaks.push_back({x, pole ? BreakKind::Pole : BreakKind::Jump});
    }
}

} // namespace plotwerk::analysis
