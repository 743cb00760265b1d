// Groups the SVG elements by style so each style is written once.
#include "output/svg/svg_layers.h"

namespace plotwerk {

// Appends each shape to a layer and later writes the layers in vector order, so an index in
// FLayers is also a paint position. LayerFor lets a shape join its style's latest layer only if no
// later layer holds a box overlapping its own. After red, then blue, a second red shape joins
// layer 0 unless it meets the blue one, when it opens layer 2.
SvgLayers::Layer& SvgLayers::LayerFor(Kind type, const std::string& style, const SvgBox& box)
{
    // The prefix keeps a path and a text group with equal style strings in separate layers.
    const std::string key = (type == Kind::Path ? "p" : "t") + style;
    const auto latest = FLatest.find(key);
    bool free = latest != FLatest.end();
    if (free) {
        for (std::size_t i = latest->second + 1; free && i < FLayers.size(); ++i)
            for (const SvgBox& other : FLayers[i].Boxes)
                if (other.Overlaps(box)) {
                    free = false;
                    break;
                }
    }
    if (!free) {
        FLayers.push_back(Layer{type, style, {}, {}, {}});
        FLatest[key] = FLayers.size() - 1;
    }
    // The reference holds only until the next push_back, so callers append to it at once.
    Layer& layer = FLayers[FLatest[key]];
    layer.Boxes.push_back(box);
    return layer;
}

void SvgLayers::Stroke(const std::string& style, double x0, double y0, double x1, double y1,
                       const SvgBox& box)
{
    LayerFor(Kind::Path, style, box).Path.Segment(x0, y0, x1, y1);
}

void SvgLayers::Fill(const std::string& style, const SvgBox& box)
{
    LayerFor(Kind::Path, style, box).Path.Box(box.Left, box.Top, box.Right, box.Bottom);
}

void SvgLayers::Text(const std::string& style, const std::string& element, const SvgBox& box)
{
    LayerFor(Kind::Texts, style, box).Texts += element;
}

std::string SvgLayers::Elements() const
{
    std::string out;
    for (const Layer& layer : FLayers) {
        if (layer.Type == Kind::Path)
            out += "<path " + layer.Style + " d=\"" + layer.Path.Text() + "\"/>\n";
        else
            out += "<g " + layer.Style + ">\n" + layer.Texts + "</g>\n";
    }
    return out;
}

} // namespace plotwerk
