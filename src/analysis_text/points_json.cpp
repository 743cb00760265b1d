// The points document: one point per line, so that a person can read it
// and a diff shows which point moved.
#include "analysis_text/points_json.h"

#include "json/json_text.h"

#include <vector>

namespace plotwerk {

namespace {

using analysis::Break;
using analysis::BreakKind;
using analysis::FunctionPoints;
using analysis::Intersection;
using analysis::PlotPoints;
using analysis::PointKind;
using analysis::SpecialPoint;

// Builds the points document as one string, from the inside out. PointsJson makes one PointWriter
// from the y range and passes it to Function for each formula; Function and Points collect
// finished item texts, and Array joins them with commas, line breaks and indentation. Numbers go
// through JsonNumber and free text through JsonString, while kind names are put between quotes as
// they are. The indents are fixed strings matched to the nesting depth, so a change of nesting has
// to change them too.
const char* KindName(PointKind kind)
{
    switch (kind) {
    case PointKind::Crossing: return "crossing";
    case PointKind::Touch: return "touch";
    case PointKind::Edge: return "edge";
    case PointKind::Stretch: return "stretch";
    case PointKind::Minimum: return "minimum";
    case PointKind::Maximum: return "maximum";
    case PointKind::Inflection: return "inflection";
    case PointKind::Intercept: return "intercept";
    }
    // Reached only for a value outside the cases above. The switch has no default label, so
    // compilers that check enumerations can point out a new kind without a name.
    return "crossing";
}

// The name goes into the document without escaping, so it must stay free of quotes, backslashes
// and control characters.
const char* BreakName(BreakKind kind)
{
    switch (kind) {
    case BreakKind::Pole: return "pole";
    case BreakKind::Jump: return "jump";
    case BreakKind::GapStart: return "gap_start";
    case BreakKind::GapEnd: return "gap_end";
    }
    return "pole";
}

// Writes single points, keeping the y range in order so that each point can be tested against it.
class PointWriter {
public:
    // Ordering the ends makes a reversed range work: 5 and -5 are kept as -5 and 5. PointsJson
    // writes the range from its own arguments, so the order given survives there.
    PointWriter(Extended minY, Extended maxY)
        : FLowY(fmin(minY, maxY)), FHighY(fmax(minY, maxY)) { }

    // The point's members without the closing brace, so that an
    // intersection can add its pair.
    std::string Open(const SpecialPoint& p) const
    {
        // A NaN y fails both comparisons, so the point is written with "y" null and "visible"
        // false.
        const bool visible = p.Y >= FLowY && p.Y <= FHighY;
        std::string out = "{\"x\": " + JsonNumber(p.X) + ", \"y\": " + JsonNumber(p.Y) +
                          ", \"low\": " + JsonNumber(p.Low) + ", \"high\": " + JsonNumber(p.High) +
                          ", \"kind\": \"" + KindName(p.Kind) +
                          "\", \"visible\": " + (visible ? "true" : "false");
        // Other kinds have no "corner" member at all, rather than a false one. The literal is made
        // a std::string first because two character pointers cannot be added.
        if (p.Kind == PointKind::Minimum || p.Kind == PointKind::Maximum)
            out += std::string(", \"corner\": ") + (p.Corner ? "true" : "false");
        return out;
    }

    std::string Point(const SpecialPoint& p) const { return Open(p) + "}"; }

private:
    Extended FLowY, FHighY;
};

// items, each on a line of its own at the indent, as a JSON array.
std::string Array(const std::vector<std::string>& items, const std::string& indent)
{
    // Without this an empty list would become brackets on two lines with nothing between them.
    if (items.empty())
        return "[]";
    std::string out = "[\n";
    // JSON allows no comma after the last item, so that one gets the line feed alone.
    for (std::size_t i = 0; i < items.size(); ++i)
        out += indent + "  " + items[i] + (i + 1 < items.size() ? ",\n" : "\n");
    return out + indent + "]";
}

std::string Points(const std::vector<SpecialPoint>& points, const PointWriter& writer)
{
    std::vector<std::string> items;
    for (const SpecialPoint& p : points)
        items.push_back(writer.Point(p));
    // Six spaces is the indent of the members in Function, so the points stand at eight and the
    // closing bracket lines up with its member.
    return Array(items, "      ");
}

std::string OptionalText(const std::optional<std::string>& text)
{
    // A missing text is the bare word null; a text that is present but empty is still a quoted
    // string.
    return text ? JsonString(*text) : "null";
}

std::string Function(const FunctionPoints& f, const PointWriter& writer)
{
    std::vector<std::string> breaks;
    for (const Break& b : f.Breaks)
        breaks.push_back("{\"x\": " + JsonNumber(b.X) + ", \"kind\": \"" + BreakName(b.Kind) +
                         "\"}");
    const std::string in = "      ";
    // The closing brace stands at four spaces, where Array puts the items of "functions" when
    // given an indent of two.
    return "{\n" + in + "\"index\": " + std::to_string(f.Index) + ",\n" + in +
           "\"formula\": " + JsonString(f.Formula) + ",\n" + in +
           "\"derivative\": " + OptionalText(f.Derivative) + ",\n" + in +
           "\"second_derivative\": " + OptionalText(f.SecondDerivative) + ",\n" + in +
           "\"zeros\": " + Points(f.Zeros, writer) + ",\n" + in +
           "\"extrema\": " + Points(f.Extrema, writer) + ",\n" + in +
           "\"inflections\": " + Points(f.Inflections, writer) + ",\n" + in +
           "\"y_intercept\": " + (f.YIntercept ? writer.Point(*f.YIntercept) : "null") + ",\n" +
           in + "\"breaks\": " + Array(breaks, in) + ",\n" + in +
           "\"complete\": " + (f.Complete ? "true" : "false") + "\n    }";
}

std::string Range(Extended low, Extended high)
{
    // An end that is NaN or infinite becomes null, so the array keeps its two elements.
    return "[" + JsonNumber(low) + ", " + JsonNumber(high) + "]";
}

} // namespace

std::string PointsJson(const PlotPoints& points, Extended minX, Extended maxX, Extended minY,
                       Extended maxY)
{
    const PointWriter writer(minY, maxY);
    std::vector<std::string> functions;
    for (const FunctionPoints& f : points.Functions)
        functions.push_back(Function(f, writer));
    std::vector<std::string> intersections;
    // Open leaves the object unclosed, so the pair can follow as its last member: for formulas 1
    // and 3 the item ends in "functions": [1, 3]}. The final brace here is the one Open left out.
    for (const Intersection& i : points.Intersections)
        intersections.push_back(writer.Open(i.Point) + ", \"functions\": [" +
                                std::to_string(i.Functions[0]) + ", " +
                                std::to_string(i.Functions[1]) + "]}");
    return "{\n  \"plotwerk\": \"points\",\n  \"version\": 1,\n  \"x_range\": " +
           Range(minX, maxX) + ",\n  \"y_range\": " + Range(minY, maxY) +
           ",\n  \"functions\": " + Array(functions, "  ") +
           ",\n  \"intersections\": " + Array(intersections, "  ") + "\n}\n";
}

} // namespace plotwerk
