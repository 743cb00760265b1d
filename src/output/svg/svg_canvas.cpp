// Draws the plot's primitives as SVG elements.
#include "output/svg/svg_canvas.h"

#include "plot/clip_segment.h"
#include "plot/plot_fonts.h"

#include <QFontInfo>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace plotwerk {

namespace {

std::string Escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// The face named first; the one it resolves to here (a metric-compatible
// stand-in such as Liberation Mono for Courier New) next, so that a viewer
// without the first finds the face the drawing was measured with; last the
// generic family.
std::string FamilyList(const QFont& font)
{
    const QFontInfo resolved(font);
    std::string list = "'" + Escaped(font.family().toStdString()) + "'";
    if (resolved.family() != font.family())
        list += ", '" + Escaped(resolved.family().toStdString()) + "'";
    return list + (resolved.fixedPitch() ? ", monospace" : ", sans-serif");
}

} // namespace

std::string SvgColor(TColor color)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", RedOf(color), GreenOf(color), BlueOf(color));
    return text;
}

SvgCanvas::SvgCanvas(int width, int height, int screenDpi, int deviceDpiY)
    : FWidth(width), FHeight(height), FScreenDpi(screenDpi), FDeviceDpiY(deviceDpiY)
{
    AssignFont(FFont);
}

void SvgCanvas::AssignFont(const PlotFont& font)
{
    FFont = font;
    FQFont = ToQFont(FFont, DeviceCharacterHeight(FFont, FScreenDpi, FDeviceDpiY));
    FMetrics.emplace(FQFont);
    FFamilies = FamilyList(FQFont);
}

void SvgCanvas::FillBox(double left, double top, double right, double bottom, TColor color)
{
    // Cut to the surface (and a dot around it) as the painter canvas does.
    left = std::max(left, -1.0);
    top = std::max(top, -1.0);
    right = std::min(right, FWidth + 1.0);
    bottom = std::min(bottom, FHeight + 1.0);
    if (left >= right || top >= bottom)
        return;
    FLayers.Fill("fill=\"" + SvgColor(color) + "\"", SvgBox{left, top, right, bottom});
}

void SvgCanvas::Rectangle(int left, int top, int right, int bottom)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    if (left == right || top == bottom)
        return;
    const int r = right - 1, b = bottom - 1;
    FillBox(left, top, right, bottom, FBrushColor);
    Line(left, top, r, top);
    Line(r, top, r, b);
    Line(r, b, left, b);
    Line(left, b, left, top);
}

void SvgCanvas::MoveTo(int x, int y)
{
    FX = x;
    FY = y;
}

void SvgCanvas::LineTo(int x, int y)
{
    const int x0 = FX, y0 = FY;
    FX = x;
    FY = y;
    if (x0 != x || y0 != y)
        Line(x0, y0, x, y);
}

void SvgCanvas::Line(double x0, double y0, double x1, double y1)
{
    // Clipped with room for the pen, so that far-off points (a failed
    // evaluation stands for 1e8) never reach the file.
    const double margin = FPenWidth + 1.0;
    if (!ClipSegment(x0, y0, x1, y1, -margin, -margin, FWidth + margin, FHeight + margin))
        return;
    // A one-dot line runs from the start dot's centre to the end dot's, with
    // flat ends; wider ones have the round pen of the painter canvas.
    const bool thin = FPenWidth == 1;
    const double shift = thin ? 0.5 : 0.0;
    const std::string style =
        "fill=\"none\" stroke=\"" + SvgColor(FPenColor) + "\" stroke-width=\"" +
        std::to_string(FPenWidth) +
        (thin ? "\" stroke-linecap=\"butt\"" : "\" stroke-linecap=\"round\"") +
        " stroke-linejoin=\"round\"";
    const double reach = FPenWidth / 2.0 + 1;
    const SvgBox box{std::min(x0, x1) + shift - reach, std::min(y0, y1) + shift - reach,
                     std::max(x0, x1) + shift + reach, std::max(y0, y1) + shift + reach};
    FLayers.Stroke(style, x0 + shift, y0 + shift, x1 + shift, y1 + shift, box);
}

std::string SvgCanvas::TextStyle() const
{
    std::string style = "font-family=\"" + FFamilies + "\" font-size=\"" +
                        std::to_string(FQFont.pixelSize()) + "\"";
    if (FFont.Bold)
        style += " font-weight=\"bold\"";
    if (FFont.Italic)
        style += " font-style=\"italic\"";
    if (FFont.Underline || FFont.StrikeOut)
        style += std::string(" text-decoration=\"") + (FFont.Underline ? "underline" : "") +
                 (FFont.Underline && FFont.StrikeOut ? " " : "") +
                 (FFont.StrikeOut ? "line-through" : "") + "\"";
    return style + " fill=\"" + SvgColor(FFont.Color) + "\"";
}

void SvgCanvas::TextOut(int x, int y, const std::string& text)
{
    const double width = TextWidth(text);
    const double height = FMetrics->height();
    // Texts wholly off the surface are left out; the margin allows for
    // overhanging glyphs.
    const double margin = height / 4;
    if (x - height > FWidth || y - height > FHeight || x + width + height < 0 || y + 2 * height < 0)
        return;
    if (!FTransparentText)
        FillBox(x, y, x + width, y + height, FBrushColor);
    const std::string element = "<text x=\"" + std::to_string(x) + "\" y=\"" +
                                std::to_string(y + FMetrics->ascent()) + "\">" + Escaped(text) +
                                "</text>\n";
    FLayers.Text(TextStyle(), element,
                 SvgBox{x - margin, y - margin, x + width + margin, y + height + margin});
}

int SvgCanvas::TextWidth(const std::string& text)
{
    return FMetrics->horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

int SvgCanvas::TextHeight(const std::string&) { return FMetrics->height(); }

std::optional<SurfaceBounds> SvgCanvas::DrawableBounds() const
{
    return SurfaceBounds{0, 0, FWidth, FHeight};
}

} // namespace plotwerk
