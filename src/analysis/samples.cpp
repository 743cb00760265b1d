// Adaptive sampling, level by level: every cell of a level is checked
// before any cell of the next is split, so that a budget that runs out
// leaves the whole range sampled evenly rather than one corner deeply.
#include "analysis/samples.h"

#include <algorithm>

namespace plotwerk::analysis {

namespace {

// Cells are split at most this many times below the first grid.
constexpr int kDeepest = 44;

bool Finite(const Value& v) { return Defined(v.S) && isfinite(v.V); }

// Whether the trapezoid rule predicts the change of order k from order
// k + 1 at both ends to within a few percent.
bool OrderAgrees(const Sample& p, const Sample& q, int k)
{
    const Value &f0 = p.V[k], &f1 = q.V[k], &d0 = p.V[k + 1], &d1 = q.V[k + 1];
    if (!Finite(f0) && !Finite(f1))
        return true;
    // The edge of a gap: what lies beside it is looked at as closely as
    // anything else (the sign runs find the edge itself).
    if (!Finite(f0) || !Finite(f1))
        return false;
    // f defined at both ends but not its derivative: a corner or a step,
    // which only a narrower cell can tell apart.
    if (!Finite(d0) || !Finite(d1))
        return false;
    const Extended h = q.X - p.X;
    const Extended change = f1.V - f0.V;
    const Extended predicted = h * (d0.V + d1.V) / 2;
    const Extended error = fabs(change - predicted);
    const Extended room = (fabs(change) + h * (fabs(d0.V) + fabs(d1.V)) / 2) / 32 +
                          (fabs(f0.V) + fabs(f1.V)) * ldexp(Extended(1), -40);
    return error <= room;
}

bool Agrees(const Sample& p, const Sample& q, int orders)
{
    for (int k = 0; k + 1 < orders; ++k)
        if (!OrderAgrees(p, q, k))
            return false;
    return true;
}

} // namespace

Sampling SampleAdaptively(Probe& probe, Extended lo, Extended hi, int orders, Budget& budget)
{
    // Sampling may take part of the budget only: the brackets need the rest.
    budget.Share(0.4);
    Sampling result;
    auto& points = result.Points;
    const auto Add = [&](Extended x) {
        Sample s;
        s.X = x;
        probe.Values(x, orders, s.V);
        points.push_back(s);
        return points.size() - 1;
    };
    const Extended width = hi - lo;
    std::vector<std::pair<std::size_t, std::size_t>> cells, next;
    std::size_t previous = Add(lo);
    for (int i = 1; i <= kGridCells; ++i) {
        const Extended x = i == kGridCells ? hi : lo + width * i / kGridCells;
        const std::size_t index = Add(x);
        cells.push_back({previous, index});
        previous = index;
    }
    const auto Spent = [&] { return budget.Out(); };
    for (int level = 0; level <= kDeepest && !cells.empty() && !Spent(); ++level) {
        next.clear();
        for (const auto& [p, q] : cells) {
            if (Spent()) {
                next.push_back({p, q}); // left as it is: marks the sampling incomplete
                break;
            }
            if (Agrees(points[p], points[q], orders))
                continue;
            const Extended m = points[p].X + (points[q].X - points[p].X) / 2;
            if (level == kDeepest || m <= points[p].X || m >= points[q].X) {
                result.Suspects.push_back({points[p], points[q]});
                continue;
            }
            const std::size_t index = Add(m);
            next.push_back({p, index});
            next.push_back({index, q});
        }
        std::swap(cells, next);
    }
    // Cells left unsplit for want of budget: what lies in them is unknown.
    result.Complete = cells.empty();
    std::sort(points.begin(), points.end(),
              [](const Sample& a, const Sample& b) { return a.X < b.X; });
    return result;
}

} // namespace plotwerk::analysis
