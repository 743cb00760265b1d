// The special points as marks on the plot.
#include "analysis_view/plot_marks.h"

namespace plotwerk {

analysis::PlotPoints SpecialPointsBetween(const std::array<std::string, 3>& terms, Extended minX,
                                          Extended maxX)
{
    const Extended low = fmin(minX, maxX);
    const Extended high = fmax(minX, maxX);
    if (!(low < high && isfinite(high - low)))
        return {};
    return analysis::FindSpecialPoints(terms, low, high);
}

std::vector<PlotMark> MarksOf(const std::vector<PointSection>& sections)
{
    std::vector<PlotMark> marks;
    for (const PointSection& section : sections)
        for (const PointGroup& group : section.Groups)
            for (const PointEntry& entry : group.Entries)
                marks.push_back(PlotMark{entry.X, entry.Y, entry.Curve - 1});
    return marks;
}

std::vector<PlotMark> SpecialPointMarks(const PlotSettings& settings)
{
    // The separator shapes only the list's texts, never a mark.
    return MarksOf(
        PointList(SpecialPointsBetween(settings.Terms, settings.MinX, settings.MaxX), '.'));
}

} // namespace plotwerk
