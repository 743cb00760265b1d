// Extrema from the sign runs of f', inflection points from those of f''.
// A change of sign through 0 is a smooth turn; one through a jump or a pole
// of the derivative, or across a narrow run where it is undefined, is a
// corner when the order below is continuous there (a corner of f for an
// extremum; for an inflection f' must be continuous, so a corner of f is
// never one). A pole of f' where f itself grows without bound is a pole
// of f.
#include "analysis/findings.h"

namespace plotwerk::analysis {

namespace {

Extended Magnitude(const Point& p) { return fabs(p.V.V); }

// Whether the order below is continuous between x1 and x2.
bool Continuous(Probe& probe, int order, Extended x1, Extended x2, const Frame& frame)
{
    const Value a = probe.At(order - 1, x1), b = probe.At(order - 1, x2);
    if (!Defined(a.S) || !Defined(b.S))
        return false;
    const Extended room =
        ldexp(frame.Typical[order - 1], -20) + ldexp(fmax(fabs(a.V), fabs(b.V)), -20);
    return fabs(a.V - b.V) <= room;
}

void Turn(Probe& probe, int order, Sign before, Extended x, Extended low, Extended high,
          bool corner, const Frame& frame, Findings& out)
{
    if (!frame.Within(x))
        return;
    SpecialPoint s;
    s.X = x;
    s.Y = probe.Height(x);
    s.Low = low;
    s.High = high;
    if (order == 1) {
        s.Kind = before == Sign::Negative ? PointKind::Minimum : PointKind::Maximum;
        s.Corner = corner;
        out.Extrema.push_back(s);
    } else {
        s.Kind = PointKind::Inflection;
        out.Inflections.push_back(s);
    }
}

// A change of sign between two neighbouring runs.
void Direct(Probe& probe, int order, const Run& a, const Run& b, const Frame& frame, Findings& out)
{
    if (!Touching(a, b)) {
        out.Complete = false;
        return;
    }
    const Point &lo = a.Last, &hi = b.First;
    const Extended scale = fmax(lo.Scale, hi.Scale);
    if (fmax(Magnitude(lo), Magnitude(hi)) <= scale * SmallShare()) {
        const Extended x = Magnitude(lo) <= Magnitude(hi) ? lo.X : hi.X;
        Turn(probe, order, a.S, x, lo.X, hi.X, false, frame, out);
        return;
    }
    if (Continuous(probe, order, lo.X, hi.X, frame)) {
        // The corner at whichever neighbour is the turn's extreme value.
        const Extended flo = probe.At(order - 1, lo.X).V, fhi = probe.At(order - 1, hi.X).V;
        const bool minimum = a.S == Sign::Negative;
        const Extended x = (flo <= fhi) == minimum ? lo.X : hi.X;
        Turn(probe, order, a.S, x, lo.X, hi.X, true, frame, out);
        return;
    }
    if (order == 1) {
        const Value flo = probe.At(0, lo.X), fhi = probe.At(0, hi.X);
        const Extended large = frame.Typical[0] / SmallShare();
        if (Defined(flo.S) && Defined(fhi.S) && fabs(flo.V) >= large && fabs(fhi.V) >= large &&
            frame.Within(lo.X))
            out.Breaks.push_back({Simplest(lo.X, hi.X), BreakKind::Pole});
    }
}

// A change of sign across a narrow run of another class: an exact zero of
// the derivative, or a point where it is undefined.
void Across(Probe& probe, int order, const Run& a, const Run& mid, const Run& b, const Frame& frame,
            Findings& out)
{
    if (!Touching(a, mid) || !Touching(mid, b)) {
        out.Complete = false;
        return;
    }
    const Extended x = Simplest(mid.First.X, mid.Last.X);
    if (mid.S == Sign::Zero) {
        Turn(probe, order, a.S, x, mid.First.X, mid.Last.X, false, frame, out);
        return;
    }
    if (!Defined(probe.At(order - 1, x).S) && mid.S == Sign::Outside && order == 1)
        return; // f itself is undefined there: a break, not a turn
    if (Continuous(probe, order, a.Last.X, b.First.X, frame))
        Turn(probe, order, a.S, x, a.Last.X, b.First.X, order == 1, frame, out);
}

} // namespace

void CollectTurns(Probe& probe, int order, const std::vector<Run>& runs, const Frame& frame,
                  Findings& out)
{
    for (std::size_t i = 0; i + 1 < runs.size(); ++i) {
        const Run& a = runs[i];
        if (a.S != Sign::Negative && a.S != Sign::Positive)
            continue;
        if (Opposite(a.S, runs[i + 1].S)) {
            Direct(probe, order, a, runs[i + 1], frame, out);
        } else if (i + 2 < runs.size() && Opposite(a.S, runs[i + 2].S) &&
                   Narrow(runs[i + 1], frame)) {
            Across(probe, order, a, runs[i + 1], runs[i + 2], frame, out);
        }
    }
}

} // namespace plotwerk::analysis
