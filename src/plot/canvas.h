// The drawing surface DrawGraph paints on: exactly the operations it uses.
// Implementations: QPainterCanvas (images, printers, PDF) and
// RecordingCanvas (tests).
#pragma once

#include "plot/color.h"
#include "plot/plot_font.h"

#include <optional>
#include <string>

namespace plotwerk {

// The part of the device a surface shows, in device pixels: x from Left to
// Right - 1, y from Top to Bottom - 1.
struct SurfaceBounds {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void SetPenWidth(int width) = 0;
    virtual int PenWidth() const = 0;
    virtual void SetPenColor(TColor color) = 0;
    virtual void SetBrushColor(TColor color) = 0;
    // Text is drawn transparently once this is called (only glyphs paint).
    virtual void SetTransparentText() = 0;

    // Takes over name, style and size; the size carries over in whole points
    // to surfaces whose resolution differs from the screen's.
    virtual void AssignFont(const PlotFont& font) = 0;
    virtual void SetFontColor(TColor color) = 0;

    // Fills left..right-1 x top..bottom-1 with the brush, outlined by the pen.
    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    virtual void MoveTo(int x, int y) = 0;
    // Paints the start point and not the end point; the end becomes current.
    virtual void LineTo(int x, int y) = 0;
    // Top-left corner of the text cell at (x, y). Text is UTF-8.
    virtual void TextOut(int x, int y, const std::string& text) = 0;
    virtual int TextWidth(const std::string& text) = 0;
    virtual int TextHeight(const std::string& text) = 0;

    // Where drawing can show. Whatever lies wholly outside paints nothing,
    // so callers may leave it out; none means unbounded (a surface that
    // keeps everything, or one that does not say).
    virtual std::optional<SurfaceBounds> DrawableBounds() const { return std::nullopt; }
};

} // namespace plotwerk
