// Bisection between samples of different sign class. A midpoint of a third
// class (an exact zero between a negative and a positive value, a point
// where f is undefined) splits the search in two, so that every class met
// gets a run of its own with both ends found.
#include "analysis/sign_runs.h"

#include "analysis/special_points.h"

#include <algorithm>

namespace plotwerk::analysis {

namespace {

// Changes of class beyond this many are left as they are: the lists could
// not keep what they would give.
constexpr std::size_t kMostChanges = 2 * kMostPoints + 4;

Extended Size(const Value& v) { return Defined(v.S) && isfinite(v.V) ? fabs(v.V) : Extended(0); }

class Refiner {
public:
    Refiner(Probe& probe, int order, const Budget& budget, std::vector<Point>& out)
        : FProbe(probe), FOrder(order), FBudget(budget), FOut(out)
    { }

    // Adds the points it evaluates strictly between lo and hi. Across a
    // change of sign it steps by regula falsi (the Illinois variant) while
    // that halves the bracket at least every step, and by halves otherwise:
    // a simple zero takes a dozen steps instead of some seventy.
    void Refine(Point lo, Point hi, int depth)
    {
        Extended flo = lo.V.V, fhi = hi.V.V;
        int kept = 0; // +1: lo kept last time, -1: hi kept
        bool falsi = true;
        while (!FBudget.Out() && depth < 400) {
            const bool signs = Opposite(lo.V.S, hi.V.S) && isfinite(flo) && isfinite(fhi);
            Extended m = Between(lo.X, hi.X);
            if (m == lo.X || m == hi.X)
                return;
            if (signs && falsi) {
                const Extended guess = lo.X + (hi.X - lo.X) * (flo / (flo - fhi));
                if (guess > lo.X && guess < hi.X)
                    m = guess;
            }
            const TKey before = KeyOf(hi.X) - KeyOf(lo.X);
            Point mid{m, FProbe.At(FOrder, m), lo.Scale};
            FOut.push_back(mid);
            if (mid.V.S == lo.V.S) {
                lo = mid;
                flo = mid.V.V;
                if (kept == -1)
                    fhi /= 2;
                kept = -1;
            } else if (mid.V.S == hi.V.S) {
                hi = mid;
                fhi = mid.V.V;
                if (kept == 1)
                    flo /= 2;
                kept = 1;
            } else {
                Refine(lo, mid, depth + 1);
                lo = mid;
                flo = mid.V.V;
                kept = 0;
            }
            falsi = KeyOf(hi.X) - KeyOf(lo.X) <= before / 2;
            ++depth;
        }
    }

private:
    Probe& FProbe;
    int FOrder;
    const Budget& FBudget;
    std::vector<Point>& FOut;
};

} // namespace

std::vector<Run> SignRuns(Probe& probe, int order, const std::vector<Point>& points,
                          const Budget& budget)
{
    // The points in order: each cell's refinement is sorted on its own and
    // put between the cell's ends.
    std::vector<Point> all;
    all.reserve(points.size() * 2);
    std::vector<Point> found;
    std::size_t changes = 0;
    Refiner refiner(probe, order, budget, found);
    for (std::size_t i = 0; i < points.size(); ++i) {
        Point p = points[i];
        p.Scale = Size(p.V);
        if (i > 0 && points[i - 1].V.S != p.V.S && ++changes <= kMostChanges) {
            Point lo = points[i - 1], hi = p;
            lo.Scale = hi.Scale = std::max(Size(lo.V), Size(hi.V));
            all.back().Scale = p.Scale = lo.Scale;
            found.clear();
            refiner.Refine(lo, hi, 0);
            std::sort(found.begin(), found.end(),
                      [](const Point& a, const Point& b) { return a.X < b.X; });
            all.insert(all.end(), found.begin(), found.end());
        }
        all.push_back(p);
    }
    // The scale of a point is that of the samples around it.
    for (std::size_t i = 0; i < all.size(); ++i) {
        Extended scale = all[i].Scale;
        for (std::size_t j = i >= 2 ? i - 2 : 0; j < std::min(all.size(), i + 3); ++j)
            scale = std::max(scale, Size(all[j].V));
        all[i].Scale = scale;
    }
    std::vector<Run> runs;
    for (const Point& p : all) {
        if (!runs.empty() && runs.back().S == p.V.S) {
            runs.back().Last = p;
            continue;
        }
        runs.push_back({p.V.S, p, p});
    }
    return runs;
}

} // namespace plotwerk::analysis
