// Cuts a line segment to a box before it is rasterised or painted.
#include "plot/clip_segment.h"

#include <algorithm>

namespace plotwerk {

// Narrows the parameter range t0..t1 of the segment against each side in turn; the end points stay
// untouched when it returns false.
bool ClipSegment(double& x0, double& y0, double& x1, double& y1, double xMin, double yMin,
                 double xMax, double yMax)
{
    double t0 = 0, t1 = 1;
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - xMin, xMax - x0, y0 - yMin, yMax - y0};
    for (int k = 0; k < 4; ++k) {
        // Parallel to this side: outside it nothing remains, otherwise it sets no limit.
        if (p[k] == 0) {
            if (q[k] < 0)
                return false;
            continue;
        }
        const double t = q[k] / p[k];
        // Negative p enters, positive leaves: x from -5 to 15 in 0..10 gives t0 = 0.25, t1 = 0.75.
        if (p[k] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const double ax = x0 + t0 * dx, ay = y0 + t0 * dy;
    const double bx = x0 + t1 * dx, by = y0 + t1 * dy;
    x0 = ax, y0 = ay, x1 = bx, y1 = by;
    return true;
}

} // namespace plotwerk
