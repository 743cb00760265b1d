// Builds the window's list of special points.
#include "analysis_view/point_list.h"

#include "analysis_view/number_text.h"

namespace plotwerk {

namespace {

using analysis::PointKind;
using analysis::SpecialPoint;

// Turns the found points into sections, groups and entries, and those into one spoken line.
// PointList makes a section per formula through AddGroup and Entry, then one for the
// intersections, which Entry gives a prefix. PointListDescription works from the finished sections
// alone and reuses the entries' short texts.
constexpr int kShownDigits = 10;

PointEntry Entry(const SpecialPoint& p, int curve, char separator, const std::string& prefix = {})
{
    // A y that rounding alone may have made shows as 0; the copy keeps
    // every digit of what was computed.
    const Extended shownY = fabs(p.Y) <= p.YBound ? Extended(0) : p.Y;
    const auto pair = [&](Extended y, auto text) {
        return prefix + "(" + text(p.X) + " | " + text(y) + ")";
    };
    // The short text takes the y that may have been set to 0, while the full text and the stored
    // coordinates take the computed one.
    return PointEntry{
        pair(shownY, [&](Extended v) { return DigitsText(v, kShownDigits, separator); }),
        pair(p.Y, [&](Extended v) { return FullText(v, separator); }), p.X, p.Y, curve};
}

void AddGroup(PointSection& section, const std::string& title,
              const std::vector<SpecialPoint>& points, char separator)
{
    PointGroup group{title, {}};
    for (const SpecialPoint& p : points)
        group.Entries.push_back(Entry(p, section.Curve, separator));
    // Empty groups are dropped, so a section can end up with no groups at all.
    if (!group.Entries.empty())
        section.Groups.push_back(std::move(group));
}

} // namespace

std::vector<PointSection> PointList(const analysis::PlotPoints& points, char separator)
{
    std::vector<PointSection> sections;
    for (const analysis::FunctionPoints& f : points.Functions) {
        PointSection section{f.Index, "y = " + f.Formula, {}};
        std::vector<SpecialPoint> maxima, minima;
        // Extrema come in one list; whatever is not a maximum is listed with the minima, each
        // keeping its order.
        for (const SpecialPoint& p : f.Extrema)
            (p.Kind == PointKind::Maximum ? maxima : minima).push_back(p);
        AddGroup(section, "Nullstellen", f.Zeros, separator);
        AddGroup(section, "Hochpunkte", maxima, separator);
        AddGroup(section, "Tiefpunkte", minima, separator);
        AddGroup(section, "Wendepunkte", f.Inflections, separator);
        if (f.YIntercept)
            AddGroup(section, "y-Achsenabschnitt", {*f.YIntercept}, separator);
        // Added even without groups, so that each formula keeps its section and the panel can say
        // that it has no points.
        sections.push_back(std::move(section));
    }
    if (!points.Intersections.empty()) {
        // Curve 0 marks this section as belonging to no single formula. Its one group is created
        // here because the loop below fills Groups[0] directly.
        PointSection section{0, "Schnittpunkte", {{"Schnittpunkte", {}}}};
        // For formulas 1 and 3 the prefix is "f1 und f3: ", and the entry takes the colour of the
        // first of the pair.
        for (const analysis::Intersection& i : points.Intersections)
            section.Groups[0].Entries.push_back(Entry(i.Point, i.Functions[0], separator,
                                                      "f" + std::to_string(i.Functions[0]) +
                                                          " und f" +
                                                          std::to_string(i.Functions[1]) + ": "));
        sections.push_back(std::move(section));
    }
    return sections;
}

std::string PointListDescription(const std::vector<PointSection>& sections)
{
    std::string out;
    for (const PointSection& section : sections) {
        // Skipped before any separator is written, so a formula without points leaves no stray ".
        // " behind.
        if (section.Groups.empty())
            continue;
        // The intersections' section and group share one title, which would otherwise be read
        // twice.
        std::string part = section.Curve == 0 ? "" : section.Title + ": ";
        for (std::size_t g = 0; g < section.Groups.size(); ++g) {
            const PointGroup& group = section.Groups[g];
            part += (g ? "; " : "") + group.Title + " ";
            for (std::size_t e = 0; e < group.Entries.size(); ++e)
                part += (e ? ", " : "") + group.Entries[e].Text;
        }
        out += (out.empty() ? "" : ". ") + part;
    }
    return out;
}

} // namespace plotwerk
