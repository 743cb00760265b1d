// The d attribute of an SVG path, written short: a run of segments that
// each start where the last ended continues without a move, steps are
// relative, horizontal and vertical ones say one number, a command letter
// is not repeated, and a number has no more digits than it needs.
#pragma once

#include <string>

namespace plotwerk {

class SvgPathData {
public:
    // A segment from (x0, y0) to (x1, y1).
    void Segment(double x0, double y0, double x1, double y1);
    // A box filled: x from left to right, y from top to bottom.
    void Box(double left, double top, double right, double bottom);

    const std::string& Text() const { return FText; }

private:
    void Command(char letter);
    void Number(double value);

    std::string FText;
    char FLast = 0;
    bool FOpen = false; // a run whose end is (FX, FY)
    double FX = 0, FY = 0;
};

// value with at most two decimals, no trailing zeros, no "-0".
std::string SvgNumber(double value);

} // namespace plotwerk
