// The drawing surface DrawGraph paints on: exactly the operations it uses.
// Implementations: QPainterCanvas (images, printers, PDF) and
// RecordingCanvas (tests).
#pragma once

#include "color.h"
#include "plot_font.h"

#include <string>

namespace plotwerk {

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
};

} // namespace plotwerk
