// One formula as the search for special points sees it: its engine, the
// engines of its strict first and second derivative, and its tree for the
// rounding bound; and the difference of two such curves, whose zeros are
// their intersections.
#pragma once

#include "analysis/expression.h"
#include "analysis/probe.h"
#include "analysis/samples.h"

#include "formula/formula_engine.h"
#include "formula/plot_variables.h"

#include <array>
#include <optional>
#include <string>

namespace plotwerk::analysis {

class Curve : public Probe {
public:
    Curve(const std::string& formula, Budget& budget);

    // False for an empty or malformed formula.
    bool Valid() const { return FValid; }
    // Readable text of f' (order 1) or f'' (order 2), if written out.
    const std::optional<std::string>& DerivativeText(int order) const
    {
        return FTexts[static_cast<std::size_t>(order - 1)];
    }

    // The budget that evaluations are charged to from now on.
    void UseBudget(Budget& budget) { FBudget = &budget; }

    // Values already computed, in increasing x: the search of each pair
    // samples at the same points as the curves' own searches did.
    void Remember(const std::vector<Sample>& samples) { FKnown = samples; }

    int Orders() const override { return FOrders; }
    void Values(Extended x, int count, Value* out) override;
    Extended RoundingBound(Extended x) override;
    Extended Height(Extended x) override;

private:
    bool Calc(int order, Extended x, Extended& y);

    Budget* FBudget;
    std::array<TFormulaEngine, 3> FEngines;
    std::array<std::int64_t, 3> FCost{1, 1, 1};
    std::array<std::optional<std::string>, 2> FTexts;
    PExpr FTree;
    std::vector<Sample> FKnown;
    int FOrders = 0;
    bool FValid = false;
};

class Difference : public Probe {
public:
    Difference(Curve& a, Curve& b) : FA(a), FB(b) { }
    int Orders() const override { return std::min(2, std::min(FA.Orders(), FB.Orders())); }
    void Values(Extended x, int count, Value* out) override;
    Extended RoundingBound(Extended x) override
    {
        return FA.RoundingBound(x) + FB.RoundingBound(x);
    }
    Extended Height(Extended x) override { return FA.Height(x); }

private:
    Curve& FA;
    Curve& FB;
};

} // namespace plotwerk::analysis
