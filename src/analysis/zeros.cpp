// Zeros and breaks from the sign runs of f: an exact zero takes its kind
// from the runs beside it, a change of sign between neighbouring numbers is
// a zero, a pole or a jump by the size of f on either side, and the ends of
// undefined runs are gaps, or a pole where f grows without bound on both
// sides of a narrow one.
#include "analysis/findings.h"

namespace plotwerk::analysis {

// Walks the sign runs of one order-0 probe, a formula or the difference of two, and appends zeros
// and breaks to a shared Findings. CollectZeros hands each run to a handler by its sign class, and
// the handlers look at the neighbouring runs to choose a kind. They rely on runs whose ends were
// narrowed to neighbouring numbers; where that did not happen they mark the findings incomplete.
// For an intersection, breaks and stretches are left out.
bool Narrow(const Run& r, const Frame& frame) { return r.Last.X - r.First.X <= frame.Negligible; }

namespace {

Extended Magnitude(const Point& p) { return fabs(p.V.V); }

// Corner and YBound keep their defaults here. For a formula the caller later sets a zero's Y to 0,
// while an intersection keeps this height.
SpecialPoint PointAt(Probe& probe, Extended x, Extended low, Extended high, PointKind kind)
{
    SpecialPoint s;
    s.X = x;
    s.Y = probe.Height(x);
    s.Low = low;
    s.High = high;
    s.Kind = kind;
    return s;
}

// Whether f tends to 0 at p, the last defined point before a gap on the
// side given by outward (+1 or -1).
bool TendsToZero(Probe& probe, const Point& p, int outward, const Frame& frame)
{
    // An exact 0 is refused because it forms a zero run of its own, which ExactZero reports.
    const Extended v = Magnitude(p);
    if (v == 0 || !(v <= p.Scale * ldexp(SmallShare(), -6)))
        return false;
    // Being small is not enough, since f may be flat there. It must also shrink towards the gap:
    // one step inward, 2^-20 on a range of 1024, |f| has to be at least 128 times larger, so 0.001
    // at p needs 0.128 there.
    const Extended step = (frame.Max - frame.Min) * ldexp(Extended(1), -30);
    const Value inner = probe.At(0, p.X - outward * step);
    return Defined(inner.S) && v <= fabs(inner.V) * ldexp(Extended(1), -7);
}

// Sampling reaches a grid cell past each end of the plot, so breaks found out there must be
// dropped.
void AddBreak(Findings& out, const Frame& frame, Extended x, BreakKind kind)
{
    if (frame.Within(x))
        out.Breaks.push_back({x, kind});
}

void ExactZero(Probe& probe, const std::vector<Run>& runs, std::size_t i, const Frame& frame,
               bool intersection, Findings& out)
{
    const Run& run = runs[i];
    if (run.Last.X < frame.Min || run.First.X > frame.Max)
        return;
    // A run at either end of the list has no neighbour, which counts as undefined.
    const Sign before = i > 0 ? runs[i - 1].S : Sign::Undefined;
    const Sign after = i + 1 < runs.size() ? runs[i + 1].S : Sign::Undefined;
    if (!Narrow(run, frame)) {
        if (intersection)
            return;
        // Clipped to the plot: on [-1, 1] a run from -1.007 to 0.3 gives X = Low = -1 and High =
        // 0.3.
        const Extended low = fmax(run.First.X, frame.Min), high = fmin(run.Last.X, frame.Max);
        out.Zeros.push_back(PointAt(probe, low, low, high, PointKind::Stretch));
        return;
    }
    PointKind kind = PointKind::Touch;
    if (Opposite(before, after))
        kind = PointKind::Crossing;
    else if (!Defined(before) || !Defined(after))
        kind = intersection ? PointKind::Crossing : PointKind::Edge;
    const Extended x = Simplest(run.First.X, run.Last.X);
    out.Zeros.push_back(PointAt(probe, x, run.First.X, run.Last.X, kind));
    // sgn(x) at 0: a zero, and a jump as well.
    if (!intersection && Defined(before) && Defined(after) && i > 0 && i + 1 < runs.size() &&
        Touching(runs[i - 1], run) && Touching(run, runs[i + 1])) {
        const Point &l = runs[i - 1].Last, &r = runs[i + 1].First;
        const Extended scale = fmax(l.Scale, r.Scale);
        if (fmax(Magnitude(l), Magnitude(r)) > scale * SmallShare())
            AddBreak(out, frame, x, BreakKind::Jump);
    }
}

void SignChange(Probe& probe, const Run& a, const Run& b, const Frame& frame, bool intersection,
                Findings& out)
{
    // Without neighbouring ends the values between them are unknown, so nothing is guessed.
    if (!Touching(a, b)) {
        out.Complete = false;
        return;
    }
    const Point &lo = a.Last, &hi = b.First;
    const Extended scale = fmax(lo.Scale, hi.Scale);
    const Extended larger = fmax(Magnitude(lo), Magnitude(hi));
    const Extended smaller = fmin(Magnitude(lo), Magnitude(hi));
    // The larger side decides, so one small side does not make a zero. X is then the end with the
    // smaller |f|, lo on a tie, and the bracket spans both.
    if (larger <= scale * SmallShare()) {
        const Extended x = Magnitude(lo) <= Magnitude(hi) ? lo.X : hi.X;
        if (frame.Inside(x))
            out.Zeros.push_back(PointAt(probe, x, lo.X, hi.X, PointKind::Crossing));
    } else if (!intersection) {
        const BreakKind kind = smaller >= scale / SmallShare() ? BreakKind::Pole : BreakKind::Jump;
        AddBreak(out, frame, Simplest(lo.X, hi.X), kind);
    }
}

void Gap(Probe& probe, const std::vector<Run>& runs, std::size_t i, const Frame& frame,
         bool intersection, Findings& out)
{
    const Run& run = runs[i];
    const bool left = i > 0 && Defined(runs[i - 1].S);
    const bool right = i + 1 < runs.size() && Defined(runs[i + 1].S);
    if (left && right && Narrow(run, frame)) {
        const Point &l = runs[i - 1].Last, &r = runs[i + 1].First;
        if (Magnitude(l) >= l.Scale / SmallShare() && Magnitude(r) >= r.Scale / SmallShare()) {
            if (!intersection)
                AddBreak(out, frame, Simplest(run.First.X, run.Last.X), BreakKind::Pole);
            return;
        }
    }
    // One end left apart gives up both, even if the other was narrowed.
    if ((left && !Touching(runs[i - 1], run)) || (right && !Touching(run, runs[i + 1]))) {
        out.Complete = false;
        return;
    }
    // The break lies between the last defined and first undefined number, but the zero sits on the
    // defined one, where f has a value.
    if (left) {
        const Point& p = runs[i - 1].Last;
        if (!intersection)
            AddBreak(out, frame, Simplest(p.X, run.First.X), BreakKind::GapStart);
        if (TendsToZero(probe, p, +1, frame) && frame.Inside(p.X))
            out.Zeros.push_back(PointAt(probe, p.X, p.X, run.First.X,
                                        intersection ? PointKind::Crossing : PointKind::Edge));
    }
    if (right) {
        const Point& p = runs[i + 1].First;
        if (!intersection)
            AddBreak(out, frame, Simplest(run.Last.X, p.X), BreakKind::GapEnd);
        if (TendsToZero(probe, p, -1, frame) && frame.Inside(p.X))
            out.Zeros.push_back(PointAt(probe, p.X, run.Last.X, p.X,
                                        intersection ? PointKind::Crossing : PointKind::Edge));
    }
}

} // namespace

void CollectZeros(Probe& probe, const std::vector<Run>& runs, const Frame& frame, bool intersection,
                  Findings& out)
{
    // Each boundary is handled once: for runs -, 0, + the first does nothing, ExactZero reports
    // the crossing, and the last has no successor.
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Sign s = runs[i].S;
        if (s == Sign::Zero)
            ExactZero(probe, runs, i, frame, intersection, out);
        else if (!Defined(s))
            Gap(probe, runs, i, frame, intersection, out);
        else if (i + 1 < runs.size() && Opposite(s, runs[i + 1].S))
            SignChange(probe, runs[i], runs[i + 1], frame, intersection, out);
    }
}

} // namespace plotwerk::analysis
