// The drawing's elements gathered into few groups: whatever shares one
// style (a stroke colour and width, a fill colour, a font and colour) goes
// into one element, even when other things were drawn in between, as long
// as none of those overlaps it. Moving a shape back past shapes it does not
// touch changes nothing that shows, so the picture stays the one drawn in
// order, only with a path per style instead of an element per segment.
#pragma once

#include "output/svg/svg_path_data.h"

#include <map>
#include <string>
#include <vector>

namespace plotwerk {

struct SvgBox {
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool Overlaps(const SvgBox& other) const
    {
        return Left <= other.Right && other.Left <= Right && Top <= other.Bottom &&
               other.Top <= Bottom;
    }
};

class SvgLayers {
public:
    // A stroked segment; style is the path element's attributes.
    void Stroke(const std::string& style, double x0, double y0, double x1, double y1,
                const SvgBox& box);
    // A filled box; style is the path element's attributes.
    void Fill(const std::string& style, const SvgBox& box);
    // A <text> element (content escaped already) in a group of the style.
    void Text(const std::string& style, const std::string& element, const SvgBox& box);

    // The groups in drawing order, one element each.
    std::string Elements() const;

private:
    enum class Kind { Path, Texts };
    struct Layer {
        Kind Type = Kind::Path;
        std::string Style;
        SvgPathData Path;
        std::string Texts;
        std::vector<SvgBox> Boxes;
    };
    // The layer of this style a shape in box can join, made if need be.
    Layer& LayerFor(Kind type, const std::string& style, const SvgBox& box);

    std::vector<Layer> FLayers;
    std::map<std::string, std::size_t> FLatest; // style -> its last layer
};

} // namespace plotwerk
