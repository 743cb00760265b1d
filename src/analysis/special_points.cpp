// The search for special points, formula by formula and pair by pair:
// sample, find the inflection points in the runs of f'', use them as
// samples of f' to find the extrema, use those as samples of f to find the
// zeros (so that two zeros close to a shallow extremum are not missed), and
// follow the cells that never agreed for jumps and poles.
#include "analysis/special_points.h"

#include "analysis/curve.h"
#include "analysis/findings.h"

#include <algorithm>
#include <memory>

namespace plotwerk::analysis {

namespace {

// Work for one formula or one pair, in evaluations of a small formula, and
// the time besides.
constexpr std::int64_t kWork = 400000;
constexpr std::chrono::milliseconds kTime{50};
// A pair shares a formula's 100 ms with the other pair it is in.
constexpr std::int64_t kPairWork = 200000;
constexpr std::chrono::milliseconds kPairTime{25};

Extended Median(std::vector<Extended> v)
{
    if (v.empty())
        return 0;
    const auto middle = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    std::nth_element(v.begin(), middle, v.end());
    return *middle;
}

Frame MakeFrame(const Sampling& sampling, Extended minX, Extended maxX)
{
    Frame frame;
    frame.Min = minX;
    frame.Max = maxX;
    frame.Negligible = (fabs(minX) + fabs(maxX)) * ldexp(Extended(1), -66);
    for (int k = 0; k < 3; ++k) {
        std::vector<Extended> sizes;
        for (const Sample& s : sampling.Points)
            if (Defined(s.V[k].S) && isfinite(s.V[k].V))
                sizes.push_back(fabs(s.V[k].V));
        frame.Typical[k] = Median(std::move(sizes));
    }
    return frame;
}

std::vector<Point> PointsOf(const Sampling& sampling, int order)
{
    std::vector<Point> points;
    points.reserve(sampling.Points.size());
    for (const Sample& s : sampling.Points)
        points.push_back({s.X, s.V[order], 0});
    return points;
}

// The samples of one order with the brackets of points found in the order
// above added: a turn of f is where f may dip across 0 between samples.
std::vector<Point> WithBrackets(Probe& probe, const Sampling& sampling, int order,
                                const std::vector<SpecialPoint>& found)
{
    std::vector<Point> points = PointsOf(sampling, order);
    for (const SpecialPoint& s : found)
        for (Extended x : {s.Low, s.X, s.High})
            points.push_back({x, probe.At(order, x), 0});
    std::stable_sort(points.begin(), points.end(),
                     [](const Point& a, const Point& b) { return a.X < b.X; });
    return points;
}

bool Before(const SpecialPoint& a, const SpecialPoint& b) { return a.X < b.X; }

// Sorted, each point once (points whose brackets meet are one), at most
// kMostPoints.
void Tidy(std::vector<SpecialPoint>& v, bool& complete)
{
    std::stable_sort(v.begin(), v.end(), Before);
    std::vector<SpecialPoint> kept;
    for (const SpecialPoint& s : v) {
        if (!kept.empty() && s.Low <= kept.back().High) {
            // The narrower bracket and the stronger kind win.
            SpecialPoint& last = kept.back();
            if (s.High - s.Low < last.High - last.Low && s.Kind == last.Kind)
                last = s;
            continue;
        }
        kept.push_back(s);
    }
    if (kept.size() > kMostPoints) {
        kept.resize(kMostPoints);
        complete = false;
    }
    v = std::move(kept);
}

void TidyBreaks(std::vector<Break>& v, const Frame& frame, bool& complete)
{
    std::stable_sort(v.begin(), v.end(), [](const Break& a, const Break& b) {
        return a.X < b.X || (a.X == b.X && a.Kind < b.Kind);
    });
    std::vector<Break> kept;
    for (const Break& b : v) {
        if (!kept.empty() &&
            b.X - kept.back().X <= frame.Negligible + fabs(b.X) * ldexp(Extended(1), -60) &&
            (b.Kind == kept.back().Kind || b.Kind == BreakKind::Jump ||
             kept.back().Kind == BreakKind::Pole))
            continue;
        kept.push_back(b);
    }
    if (kept.size() > kMostPoints) {
        kept.resize(kMostPoints);
        complete = false;
    }
    v = std::move(kept);
}

// A point that is a break is no extremum.
void DropAtBreaks(std::vector<SpecialPoint>& v, const std::vector<Break>& breaks)
{
    std::erase_if(v, [&](const SpecialPoint& s) {
        return std::any_of(breaks.begin(), breaks.end(), [&](const Break& b) {
            return (b.Kind == BreakKind::Pole || b.Kind == BreakKind::Jump) && b.X >= s.Low &&
                   b.X <= s.High;
        });
    });
}

// Extrema where |f| is within rounding of 0 are zeros that touch.
void TouchesFrom(Probe& probe, const std::vector<SpecialPoint>& extrema, Findings& out)
{
    for (const SpecialPoint& e : extrema) {
        const Value v = probe.At(0, e.X);
        if (!Defined(v.S) || !(fabs(v.V) <= probe.RoundingBound(e.X)))
            continue;
        SpecialPoint t = e;
        t.Kind = PointKind::Touch;
        t.Corner = false;
        out.Zeros.push_back(t);
    }
}

// The sampled range: the plot's range and one grid cell beyond each end,
// so that a zero at an end is bracketed like any other.
void Widened(Extended minX, Extended maxX, Extended& lo, Extended& hi)
{
    const Extended cell = (maxX - minX) / kGridCells;
    lo = minX - cell;
    hi = maxX + cell;
    if (!isfinite(lo) || !isfinite(hi) || !isfinite(cell)) {
        lo = minX;
        hi = maxX;
    }
}

Findings Search(Probe& probe, Extended minX, Extended maxX, bool intersection, Budget& budget,
                Frame& frame, Curve* remember)
{
    Findings out;
    const int orders = intersection ? std::min(2, probe.Orders()) : probe.Orders();
    Extended lo, hi;
    Widened(minX, maxX, lo, hi);
    const Sampling sampling =
        SampleAdaptively(probe, lo, hi, orders, budget, {minX, maxX, Extended(0)});
    frame = MakeFrame(sampling, minX, maxX);
    if (remember)
        remember->Remember(sampling.Points);
    // Zeros come first, then extrema, then inflection points: each order
    // leaves a share of what is left to the ones that matter more.
    if (orders >= 3 && !intersection) {
        budget.Share(0.2);
        const auto runs = SignRuns(probe, 2, PointsOf(sampling, 2), budget);
        CollectTurns(probe, 2, runs, frame, out);
    }
    if (orders >= 2) {
        budget.Share(0.35);
        const auto runs =
            SignRuns(probe, 1, WithBrackets(probe, sampling, 1, out.Inflections), budget);
        CollectTurns(probe, 1, runs, frame, out);
    }
    budget.Share(0.8);
    const auto runs = SignRuns(probe, 0, WithBrackets(probe, sampling, 0, out.Extrema), budget);
    CollectZeros(probe, runs, frame, intersection, out);
    TouchesFrom(probe, out.Extrema, out);
    budget.Share(1);
    if (!intersection)
        CollectJumps(probe, sampling.Suspects, frame, budget, out);
    TidyBreaks(out.Breaks, frame, out.Complete);
    DropAtBreaks(out.Extrema, out.Breaks);
    Tidy(out.Zeros, out.Complete);
    Tidy(out.Extrema, out.Complete);
    Tidy(out.Inflections, out.Complete);
    if (budget.Out() || !sampling.Complete)
        out.Complete = false;
    return out;
}

// A zero's y is 0, whatever rounding left of f there; every other point
// learns how much of its y rounding may have made.
void SettleHeights(Curve& curve, FunctionPoints& f)
{
    for (SpecialPoint& s : f.Zeros)
        s.Y = 0;
    for (std::vector<SpecialPoint>* points : {&f.Extrema, &f.Inflections})
        for (SpecialPoint& s : *points)
            s.YBound = curve.RoundingBound(s.X);
    if (f.YIntercept)
        f.YIntercept->YBound = curve.RoundingBound(0);
}

bool DefinedSomewhere(Probe& probe, int order, Extended minX, Extended maxX)
{
    for (int i = 0; i <= 64; ++i) {
        const Extended x = minX + (maxX - minX) * i / 64;
        if (Defined(probe.At(order, x).S))
            return true;
    }
    return false;
}

} // namespace

PlotPoints FindSpecialPoints(const std::array<std::string, 3>& terms, Extended minX, Extended maxX)
{
    PlotPoints result;
    if (!(minX < maxX) || !isfinite(minX) || !isfinite(maxX))
        return result;
    std::vector<std::unique_ptr<Budget>> budgets;
    std::vector<std::unique_ptr<Curve>> curves;
    std::vector<int> indices;
    for (int i = 0; i < 3; ++i) {
        budgets.push_back(std::make_unique<Budget>(kWork, kTime));
        auto curve = std::make_unique<Curve>(terms[static_cast<std::size_t>(i)], *budgets.back());
        if (!curve->Valid())
            continue;
        FunctionPoints fp;
        fp.Index = i + 1;
        fp.Formula = terms[static_cast<std::size_t>(i)];
        Frame frame;
        Findings found = Search(*curve, minX, maxX, false, *budgets.back(), frame, curve.get());
        if (curve->Orders() >= 2 && DefinedSomewhere(*curve, 1, minX, maxX))
            fp.Derivative = curve->DerivativeText(1);
        if (curve->Orders() >= 3 && DefinedSomewhere(*curve, 2, minX, maxX))
            fp.SecondDerivative = curve->DerivativeText(2);
        fp.Zeros = std::move(found.Zeros);
        fp.Extrema = std::move(found.Extrema);
        fp.Inflections = std::move(found.Inflections);
        fp.Breaks = std::move(found.Breaks);
        fp.Complete = found.Complete;
        if (minX <= 0 && maxX >= 0) {
            const Value v = curve->At(0, 0);
            if (Defined(v.S))
                fp.YIntercept = SpecialPoint{0, v.V, 0, 0, PointKind::Intercept, false};
        }
        SettleHeights(*curve, fp);
        result.Functions.push_back(std::move(fp));
        curves.push_back(std::move(curve));
        indices.push_back(i + 1);
    }
    for (std::size_t i = 0; i < curves.size(); ++i)
        for (std::size_t j = i + 1; j < curves.size(); ++j) {
            Budget budget(kPairWork, kPairTime);
            curves[i]->UseBudget(budget);
            curves[j]->UseBudget(budget);
            Difference difference(*curves[i], *curves[j]);
            Frame frame;
            const Findings found = Search(difference, minX, maxX, true, budget, frame, nullptr);
            for (SpecialPoint s : found.Zeros)
                if (s.Kind == PointKind::Crossing || s.Kind == PointKind::Touch) {
                    // Y is the lower curve's value: so is its bound.
                    s.YBound = curves[i]->RoundingBound(s.X);
                    result.Intersections.push_back({s, {indices[i], indices[j]}});
                }
        }
    std::stable_sort(
        result.Intersections.begin(), result.Intersections.end(),
        [](const Intersection& a, const Intersection& b) { return a.Point.X < b.Point.X; });
    return result;
}

} // namespace plotwerk::analysis
