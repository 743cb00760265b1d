// A canvas that draws nothing and records every drawing operation with its
// arguments and the pen, brush and font in force, for tests.
//
// Text metrics follow a fixed rule instead of a real font, so recorded
// positions do not depend on the fonts installed: with c the font's
// character height in device pixels (DeviceCharacterHeight), every UTF-8
// character advances round(0.6 c) and a line is round(1.15 c) high; the
// default font (height -11 on the screen) gives 7 and 13.
#pragma once

#include "plot/canvas.h"

#include <string>
#include <vector>

namespace plotwerk {

struct RecordedOp {
    enum class Kind { Rectangle, Line, Text };
    Kind Op = Kind::Line;
    // Rectangle: corners (X1, Y1), (X2, Y2). Line: from the current
    // position (X1, Y1) to (X2, Y2). Text: top-left corner (X1, Y1).
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    std::string Text;
    int PenWidth = 1;
    TColor PenColor = clBlack;
    TColor BrushColor = clWhite;
    PlotFont Font;      // Font.Color is the text colour
    int FontPixels = 0; // character height on this surface
    bool TransparentText = false;

    // "rect 0,0-100,100 pen 1 ffffff brush ffffff", "line 0,5-10,5 pen 1 000000",
    // "text 3,4 000000 'y = x'" (colours as 0xBBGGRR in hex).
    std::string ToString() const;
};

class RecordingCanvas : public Canvas {
public:
    // deviceDpiY other than screenDpi scales the font as a printer does.
    explicit RecordingCanvas(int screenDpi = 96, int deviceDpiY = 96);

    void SetPenWidth(int width) override { FState.PenWidth = width < 1 ? 1 : width; }
    int PenWidth() const override { return FState.PenWidth; }
    void SetPenColor(TColor color) override { FState.PenColor = color; }
    void SetBrushColor(TColor color) override { FState.BrushColor = color; }
    void SetTransparentText() override { FState.TransparentText = true; }
    void AssignFont(const PlotFont& font) override;
    void SetFontColor(TColor color) override { FState.Font.Color = color; }
    void Rectangle(int left, int top, int right, int bottom) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, const std::string& text) override;
    int TextWidth(const std::string& text) override;
    int TextHeight(const std::string& text) override;
    // Unbounded unless a test sets bounds.
    std::optional<SurfaceBounds> DrawableBounds() const override { return FBounds; }
    void SetDrawableBounds(std::optional<SurfaceBounds> bounds) { FBounds = bounds; }

    const std::vector<RecordedOp>& Ops() const { return FOps; }
    // Ops() as ToString() lines.
    std::vector<std::string> Lines() const;

private:
    RecordedOp Record(RecordedOp::Kind kind) const;

    int FScreenDpi, FDeviceDpiY;
    RecordedOp FState;
    int FX = 0, FY = 0;
    std::optional<SurfaceBounds> FBounds;
    std::vector<RecordedOp> FOps;
};

} // namespace plotwerk
