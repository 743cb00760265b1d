// The canvas that writes SVG: DrawGraph's pen, brush and texts become
// paths and <text> elements in drawing units (device dots), gathered by
// style (svg_layers.h). Lines and texts stand where the painter canvas puts
// them on a vector surface, so both outputs show the same drawing.
#pragma once

#include "output/svg/svg_layers.h"
#include "plot/canvas.h"

#include <QFont>
#include <QFontMetrics>

#include <optional>

namespace plotwerk {

class SvgCanvas : public Canvas {
public:
    // A surface of width × height dots at deviceDpiY; fonts carry over from
    // the screen's screenDpi as on any vector surface.
    SvgCanvas(int width, int height, int screenDpi, int deviceDpiY);

    void SetPenWidth(int width) override { FPenWidth = width < 1 ? 1 : width; }
    int PenWidth() const override { return FPenWidth; }
    void SetPenColor(TColor color) override { FPenColor = color; }
    void SetBrushColor(TColor color) override { FBrushColor = color; }
    void SetTransparentText() override { FTransparentText = true; }
    void AssignFont(const PlotFont& font) override;
    void SetFontColor(TColor color) override { FFont.Color = color; }
    void Rectangle(int left, int top, int right, int bottom) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, const std::string& text) override;
    int TextWidth(const std::string& text) override;
    int TextHeight(const std::string& text) override;
    std::optional<SurfaceBounds> DrawableBounds() const override;

    // The drawing's elements, in drawing order.
    std::string Elements() const { return FLayers.Elements(); }

private:
    void Line(double x0, double y0, double x1, double y1);
    void FillBox(double left, double top, double right, double bottom, TColor color);
    std::string TextStyle() const;

    int FWidth, FHeight;
    int FScreenDpi, FDeviceDpiY;
    int FPenWidth = 1;
    TColor FPenColor = clBlack;
    TColor FBrushColor = clWhite;
    bool FTransparentText = false;
    PlotFont FFont;
    QFont FQFont;
    std::optional<QFontMetrics> FMetrics;
    std::string FFamilies; // the font-family list of FQFont
    int FX = 0, FY = 0;
    SvgLayers FLayers;
};

// "#rrggbb".
std::string SvgColor(TColor color);

} // namespace plotwerk
