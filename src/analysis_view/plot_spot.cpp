// Maps a point of the plot onto the diagram.
#include "analysis_view/plot_spot.h"

namespace plotwerk {

// Maps each coordinate to its fraction of the range and scales that by the size, measuring y down
// from maxY. Differences keep their sign, so reversed ranges work too.
std::optional<Spot> SpotOnPlot(Extended x, Extended y, Extended minX, Extended maxX, Extended minY,
                               Extended maxY, double width, double height)
{
    const Extended xRange = maxX - minX, yRange = maxY - minY;
    if (xRange == 0 || yRange == 0 || !isfinite(xRange) || !isfinite(yRange))
        return std::nullopt;
    const Extended across = (x - minX) / xRange, down = (maxY - y) / yRange;
    // Written as a negated test so that a NaN fraction is refused.
    if (!(across >= 0 && across <= 1 && down >= 0 && down <= 1))
        return std::nullopt;
    return Spot{double(across) * width, double(down) * height};
}

} // namespace plotwerk
