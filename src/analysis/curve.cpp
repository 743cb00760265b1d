// Curves for the search: the derivative engines are set from the strict
// derivative texts, so that f' is undefined where f has a corner or a step,
// written with the decimal separator the scanner expects now.
#include "analysis/curve.h"

#include "analysis/rounding_bound.h"

#include "formula/decimal_separator.h"

#include <algorithm>

namespace plotwerk::analysis {

namespace {

// Budget units for one evaluation: a tree of size 40 costs 1 + 40 / 16 = 3. The cap bounds the
// charge for trees whose size has saturated.
std::int64_t CostOf(const PExpr& e)
{
    return 1 + static_cast<std::int64_t>(std::min<std::size_t>(e->Size, 1u << 30) / 16);
}

} // namespace

// Works up one order at a time. Each early return leaves FOrders at the number of engines ready,
// so a formula whose derivatives grow too long is still valid.
Curve::Curve(const std::string& formula, Budget& budget) : FBudget(&budget)
{
    for (auto& engine : FEngines)
        PrepareVariables(engine);
    TFormulaEngine& f = FEngines[0];
    f.SetFormula(formula);
    FValid = !f.FormulaError && f.Root() && !f.Fault();
    if (!FValid)
        return;
    FOrders = 1;
    FTree = FromFormula(f.Root());
    if (!FTree)
        return;
    FCost[0] = CostOf(FTree);
    const PExpr shown1 = Derivative(FTree, false);
    const PExpr strict1 = Derivative(FTree, true);
    // Size counts a shared subtree each time it occurs, so the test comes before any text is
    // written out.
    if (shown1->Size > kLongestDerivative || strict1->Size > kLongestDerivative)
        return;
    FTexts[0] = FormulaText(shown1);
    FEngines[1].SetFormula(FormulaText(strict1, DecimalSeparator()));
    FCost[1] = CostOf(strict1);
    FOrders = 2;
    const PExpr shown2 = Derivative(shown1, false);
    const PExpr strict2 = Derivative(strict1, true);
    if (shown2->Size > kLongestDerivative || strict2->Size > kLongestDerivative)
        return;
    FTexts[1] = FormulaText(shown2);
    FEngines[2].SetFormula(FormulaText(strict2, DecimalSeparator()));
    FCost[2] = CostOf(strict2);
    FOrders = 3;
}

// The charge is made before evaluating, whether or not a value results; order must be below
// FOrders.
bool Curve::Calc(int order, Extended x, Extended& y)
{
    const auto k = static_cast<std::size_t>(order);
    FBudget->Charge(FCost[k]);
    const std::array<Extended, 2> args = PlotArguments(x);
    return FEngines[k].TryCalc(args, y);
}

void Curve::Values(Extended x, int count, Value* out)
{
    const auto known = std::lower_bound(FKnown.begin(), FKnown.end(), x,
                                        [](const Sample& s, Extended v) { return s.X < v; });
    // A remembered sample costs no budget, but it must match x exactly and the curve must have all
    // the orders asked for.
    if (known != FKnown.end() && known->X == x && count <= FOrders) {
        std::copy(known->V, known->V + count, out);
        return;
    }
    bool below = true;
    for (int k = 0; k < count; ++k) {
        if (k >= FOrders || !below) {
            // Undefined marks an order this curve lacks, Outside one skipped because a lower order
            // was undefined.
            out[k] = {k >= FOrders && below ? Sign::Undefined : Sign::Outside, 0};
            continue;
        }
        Extended y = 0;
        const bool defined = Calc(k, x, y);
        out[k] = Classified(defined, y);
        below = out[k].S != Sign::Undefined;
    }
}

Extended Curve::RoundingBound(Extended x) { return analysis::RoundingBound(FTree, x, kPi); }

// Gives 0 where f is undefined, and evaluates even at a remembered x.
Extended Curve::Height(Extended x)
{
    Extended y = 0;
    return Calc(0, x, y) ? y : Extended(0);
}

// count may be at most 3, the size of the local arrays.
void Difference::Values(Extended x, int count, Value* out)
{
    Value a[3], b[3];
    FA.Values(x, count, a);
    FB.Values(x, count, b);
    bool below = true;
    for (int k = 0; k < count; ++k) {
        if (!below || a[k].S == Sign::Outside || b[k].S == Sign::Outside) {
            out[k] = {Sign::Outside, 0};
            below = false;
            continue;
        }
        // Where either curve is undefined, this order counts as undefined and the higher ones
        // become Outside.
        const bool defined = Defined(a[k].S) && Defined(b[k].S);
        out[k] = Classified(defined, a[k].V - b[k].V);
        below = defined;
    }
}

} // namespace plotwerk::analysis
