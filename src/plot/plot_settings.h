// Every setting DrawGraph reads, gathered from the main window's controls at
// the moment of the call.
#pragma once

#include "plot/color.h"
#include "plot/plot_font.h"
#include "formula/extended.h"

#include <array>
#include <string>
#include <vector>

namespace plotwerk {

// A point marked on the plot with a small circle in a curve's colour.
struct PlotMark {
    Extended X = 0, Y = 0;
    int Curve = 0; // 0..2, whose colour it takes
    bool operator==(const PlotMark&) const = default;
};

struct PlotSettings {
    std::array<std::string, 3> Terms{"(sin(x*pi)*cos(x*pi/2))*3", "sqrt(x)", "abs(x)"};
    Extended MinX = -10, MaxX = 10, MinY = -10, MaxY = 10;
    Extended StepX = 1, StepY = 1;
    Extended LineThicknessMm = 0.5; // DickEd
    bool ShowAchsen = true;
    bool ShowValues = true;
    bool GitterCheck = true;
    bool DrawTermsCheck = true;
    std::array<TColor, 3> CurveColors{clBlack, clBlue, clRed}; // Shape1..3
    TColor BackgroundColor = clWhite;                          // Shape4
    TColor AxesColor = clBlack;                                // Shape5
    TColor GridColor = clSilver;                               // Shape6
    PlotFont Font;                                             // FontDialog1

    bool operator==(const PlotSettings&) const = default;
    // Formula text of each curve's first derivative, drawn dashed in the
    // curve's colour; empty (the default) draws none and leaves every
    // drawing as it is without.
    std::array<std::string, 3> DerivativeTerms{};
    // Points circled on the plot (the special points, when the window is
    // asked to draw them); none by default.
    std::vector<PlotMark> Marks;
};

} // namespace plotwerk
