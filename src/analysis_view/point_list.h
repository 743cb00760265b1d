// The special points as the window lists them: per formula its zeros
// ("Nullstellen"), maxima ("Hochpunkte"), minima ("Tiefpunkte"), inflection
// points ("Wendepunkte") and y-axis intercept, then the intersections
// ("Schnittpunkte"); each point as "(x | y)" with the user's separator and
// 10 significant digits, and with every digit for a copy. A y no larger
// than its rounding bound shows as 0 (a zero's y is 0 in the copy too).
#pragma once

#include "analysis/special_points.h"

#include <string>
#include <vector>

namespace plotwerk {

struct PointEntry {
    std::string Text;     // "(1,414213562 | 0)"; an intersection "f1 und f3: (…)"
    std::string FullText; // the same with every digit
    Extended X = 0, Y = 0;
    int Curve = 1; // the field whose colour it has (an intersection's lower one)
};

struct PointGroup {
    std::string Title;
    std::vector<PointEntry> Entries;
};

struct PointSection {
    int Curve = 0;                  // field number 1..3; 0 for the intersections
    std::string Title;              // "y = x^2-2", or "Schnittpunkte"
    std::vector<PointGroup> Groups; // only those with entries
};

// One section per formula in field order, then one for the intersections
// when there are any.
std::vector<PointSection> PointList(const analysis::PlotPoints& points, char separator);

// The list in one line for screen readers: "y = x^2-2: Nullstellen (…),
// (…); Tiefpunkte (…). Schnittpunkte: f1 und f3: (…)". Empty when there
// are no points.
std::string PointListDescription(const std::vector<PointSection>& sections);

} // namespace plotwerk
