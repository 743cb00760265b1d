// The special points of the plot's formulas on its x range: zeros, extrema,
// inflection points, the y-axis intercept, breaks and the intersections of
// every pair of formulas, each an Extended x with a bracket known to hold
// the true point.
#pragma once

#include "formula/extended.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace plotwerk::analysis {

enum class PointKind {
    Crossing, // zero or intersection where the sign changes
    Touch,    // zero or intersection without a change of sign
    Edge,     // f tends to 0 at an end of its domain
    Stretch,  // f is 0 on a whole stretch [Low, High]
    Minimum,
    Maximum,
    Inflection,
    Intercept, // the y-axis intercept f(0)
};

enum class BreakKind { Pole, Jump, GapStart, GapEnd };

struct SpecialPoint {
    Extended X = 0;
    // f(X) as the engine computes it; exactly 0 for a zero (Crossing,
    // Touch, Edge, Stretch of a formula), where f is 0 by definition.
    Extended Y = 0;
    Extended Low = 0, High = 0; // the true point lies in [Low, High]
    PointKind Kind = PointKind::Crossing;
    bool Corner = false; // an extremum where f' does not exist
    // How far rounding of X and of the evaluation may have moved Y: a Y
    // no larger is 0 as far as the computation can tell.
    Extended YBound = 0;
};

struct Break {
    Extended X = 0;
    BreakKind Kind = BreakKind::Pole;
};

// The points of one non-empty, well-formed formula, each list in
// increasing x.
struct FunctionPoints {
    int Index = 1; // field number 1..3
    std::string Formula;
    // Formula text of f' and f''; std::nullopt where f' (f'') exists
    // nowhere in the range.
    std::optional<std::string> Derivative, SecondDerivative;
    std::vector<SpecialPoint> Zeros, Extrema, Inflections;
    std::optional<SpecialPoint> YIntercept;
    std::vector<Break> Breaks;
    // False when a kind had more points than the lists keep (kMostPoints).
    bool Complete = true;
};

struct Intersection {
    SpecialPoint Point;                 // Kind Crossing or Touch; Y is either curve's value
    std::array<int, 2> Functions{1, 2}; // field numbers, lower first
};

struct PlotPoints {
    std::vector<FunctionPoints> Functions;   // by field number
    std::vector<Intersection> Intersections; // in increasing x
};

// At most this many points of one kind per formula.
constexpr std::size_t kMostPoints = 1000;

// The special points of every non-empty, well-formed term on
// [minX, maxX] (minX < maxX). Terms that are empty or malformed have no
// entry. Bounded work: no term takes more than about 100 ms.
PlotPoints FindSpecialPoints(const std::array<std::string, 3>& terms, Extended minX, Extended maxX);

} // namespace plotwerk::analysis
