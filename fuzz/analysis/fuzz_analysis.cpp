// Fuzz target of the analysis room: arbitrary bytes become a range and up
// to two formulas, which go through the derivative texts, the search for
// special points and a small value table. Beyond crashes, leaks and hangs it
// checks that each derivative text reads back as a formula, that its values
// agree with a finite difference where f is smooth, and that every reported
// point lies in its bracket with f (f', f'', or the difference of two
// curves) changing sign across the bracket or being 0 in it.
#include "analysis/derivative.h"
#include "analysis/expression.h"
#include "analysis/rounding_bound.h"
#include "analysis/special_points.h"
#include "analysis/value_table.h"

#include "formula/formula_engine.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

using namespace plotwerk;
using namespace plotwerk::analysis;

const Extended kPi = Extended(0xC90FDAA22168C235p-62L);

[[noreturn]] void Fail(const char* what, const std::string& formula, Extended x)
{
    std::fprintf(stderr, "%s: %s at %.21Lg\n", what, formula.c_str(), static_cast<long double>(x));
    std::abort();
}

struct Engine {
    TFormulaEngine E;
    explicit Engine(const std::string& text)
    {
        E.Variables() = {"x", "pi"};
        E.SetFormula(text);
    }
    bool Good() const { return !E.FormulaError && E.Root() && !E.Fault(); }
    std::optional<Extended> At(Extended x) const
    {
        Extended y = 0;
        const std::array<Extended, 2> args{x, kPi};
        if (!E.TryCalc(args, y))
            return std::nullopt;
        return y;
    }
};

int SignOf(std::optional<Extended> v) { return !v ? 2 : *v < 0 ? -1 : *v > 0 ? 1 : 0; }

// Changes sign across [low, high], is 0 at an end or at x, or is undefined
// somewhere in it (a corner, an edge).
bool Brackets(const Engine& g, const SpecialPoint& s)
{
    const int a = SignOf(g.At(s.Low)), b = SignOf(g.At(s.High)), m = SignOf(g.At(s.X));
    return a * b <= 0 || m == 0 || a == 2 || b == 2 || m == 2;
}

void CheckDerivative(const std::string& f, const std::string& d, Extended x)
{
    const Engine ef(f), ed(d);
    if (!ed.Good())
        Fail("derivative does not read back", f + " -> " + d, x);
    const Extended h = ldexp(fmax(Extended(1), fabs(x)), -16);
    const auto p1 = ef.At(x + h), m1 = ef.At(x - h), p2 = ef.At(x + h / 2), m2 = ef.At(x - h / 2);
    const auto fx = ef.At(x), dx = ed.At(x);
    if (!p1 || !m1 || !p2 || !m2 || !fx || !dx)
        return;
    // Smooth at the scale of h only where f' itself hardly changes over it
    // (not tg(x+2^x) at 50, whose argument moves by many periods).
    const auto dp = ed.At(x + h), dm = ed.At(x - h);
    if (!dp || !dm || !(fabs(*dp - *dm) <= ldexp(fabs(*dx), -8)))
        return;
    const Extended top = fmax(fmax(fabs(*p1), fabs(*m1)), fabs(*fx));
    if (!isfinite(top) || top > 1e300L || !isfinite(*dx))
        return;
    const Extended coarse = (*p1 - *m1) / (2 * h), fine = (*p2 - *m2) / h;
    // What rounding can do to f near x: far more than |f| where f is a
    // difference of large terms (th(x)*cth(x) - 1).
    const PExpr tree = FromFormula(ef.E.Root());
    Extended bound = ldexp(top, -58);
    for (Extended at : {x - h, x - h / 2, x, x + h / 2, x + h})
        bound = fmax(bound, RoundingBound(tree, at, kPi));
    const Extended noise = 4 * bound / h;
    // One-sided differences tell a kink at x itself (h(x)*x at 0).
    const Extended ahead = (*p2 - *fx) / (h / 2), behind = (*fx - *m2) / (h / 2);
    const Extended spread = fmax(fabs(coarse - fine), fabs(ahead - behind));
    // Smooth at the scale of h: the two differences agree.
    if (!(spread <= ldexp(fabs(fine), -14) + 64 * noise))
        return;
    if (!(fabs(*dx - fine) <= 16 * spread + ldexp(fabs(fine), -12) + 1024 * noise))
        Fail("derivative disagrees with a finite difference", f + " -> " + d, x);
}

// The bracket must hold a change of sign of g, or of its derivative dg
// where there is one (a touch is found through f').
void CheckList(const Engine& g, const Engine* dg, const std::vector<SpecialPoint>& list,
               Extended lo, Extended hi, const std::string& name)
{
    if (list.size() > kMostPoints)
        Fail("list too long", name, 0);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const SpecialPoint& s = list[i];
        if (!(s.Low <= s.X && s.X <= s.High))
            Fail("x outside its bracket", name, s.X);
        if (!(s.X >= lo && s.X <= hi))
            Fail("x outside the range", name, s.X);
        if (i > 0 && !(list[i - 1].X < s.X))
            Fail("list not in increasing x", name, s.X);
        if (s.Kind == PointKind::Stretch) {
            if (SignOf(g.At(s.Low)) != 0 || SignOf(g.At(s.High)) != 0)
                Fail("stretch not 0 at its ends", name, s.X);
        } else if (!Brackets(g, s) && !(dg && dg->Good() && Brackets(*dg, s))) {
            Fail("bracket without a change of sign", name, s.X);
        }
    }
}

const Extended kEnds[] = {-10,     10,       -1,     1,       0,   0.5L, -3,      3,
                          1e-300L, -1e-300L, 1e300L, -1e300L, 100, -100, 1e4000L, -1e4000L};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    Extended lo = kEnds[data[0] & 15], hi = kEnds[data[1] & 15];
    if (lo > hi)
        std::swap(lo, hi);
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::size_t cut = text.find('\n');
    const std::array<std::string, 3> terms{
        text.substr(0, cut), cut == std::string::npos ? "" : text.substr(cut + 1), ""};
    for (const std::string& f : terms) {
        const auto d = DerivativeText(f);
        if (!d)
            continue;
        for (int i = 0; i <= 4; ++i)
            CheckDerivative(f, *d, lo + (hi - lo) * i / 4);
        if (const auto d2 = DerivativeText(*d))
            for (int i = 0; i <= 4; ++i)
                CheckDerivative(*d, *d2, lo + (hi - lo) * i / 4 + Extended(1) / 7);
    }
    if (!(lo < hi))
        return 0;
    const PlotPoints points = FindSpecialPoints(terms, lo, hi);
    for (const FunctionPoints& fp : points.Functions) {
        const Engine f(fp.Formula), d(fp.Derivative.value_or("")),
            d2(fp.SecondDerivative.value_or(""));
        CheckList(f, &d, fp.Zeros, lo, hi, fp.Formula + " zeros");
        CheckList(d, nullptr, fp.Extrema, lo, hi, fp.Formula + " extrema");
        CheckList(d2, nullptr, fp.Inflections, lo, hi, fp.Formula + " inflections");
        for (const Break& b : fp.Breaks)
            if (!(b.X > lo && b.X < hi))
                Fail("break outside the range", fp.Formula, b.X);
    }
    if (points.Functions.size() == 2) {
        const auto& a = points.Functions[0];
        const auto& b = points.Functions[1];
        const Engine g("(" + a.Formula + ")-(" + b.Formula + ")");
        const Engine dg("(" + a.Derivative.value_or("") + ")-(" + b.Derivative.value_or("") + ")");
        std::vector<SpecialPoint> meets;
        for (const Intersection& s : points.Intersections)
            meets.push_back(s.Point);
        if (g.Good())
            CheckList(g, &dg, meets, lo, hi, "intersections");
    }
    const Extended step = (hi - lo) / 16;
    if (ValueTableRows(lo, hi, step))
        MakeValueTable(terms, lo, hi, step);
    return 0;
}
