// The recording canvas: every operation kept with the state in force, texts
// measured by a fixed rule instead of a font.
#include "support/recording_canvas.h"

#include "plot/plot_fonts.h"

#include <cstdio>

namespace plotwerk {

namespace {

// Six digits with leading zeros keep the lines comparable: 0xFF gives "0000ff". The eight digits a
// 32-bit value can need still fit the buffer.
std::string Hex(TColor c)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%06x", static_cast<unsigned>(c));
    return buffer;
}

int Utf8Length(const std::string& text)
{
    int count = 0;
    // Continuation bytes have the form 10xxxxxx and are not counted, so the two bytes C3 A9 count
    // as one character.
    for (unsigned char c : text)
        count += (c & 0xC0) != 0x80;
    return count;
}

} // namespace

std::string RecordedOp::ToString() const
{
    const auto point = [](int x, int y) { return std::to_string(x) + "," + std::to_string(y); };
    switch (Op) {
    case Kind::Rectangle:
        return "rect " + point(X1, Y1) + "-" + point(X2, Y2) + " pen " + std::to_string(PenWidth) +
               " " + Hex(PenColor) + " brush " + Hex(BrushColor);
    case Kind::Line:
        return "line " + point(X1, Y1) + "-" + point(X2, Y2) + " pen " + std::to_string(PenWidth) +
               " " + Hex(PenColor);
    case Kind::Text: return "text " + point(X1, Y1) + " " + Hex(Font.Color) + " '" + Text + "'";
    }
    // Reached only if Op holds none of the enumerators.
    return {};
}

RecordingCanvas::RecordingCanvas(int screenDpi, int deviceDpiY)
    : FScreenDpi(screenDpi), FDeviceDpiY(deviceDpiY)
{
    // The default font needs its pixel height here, so that text can be measured before any
    // AssignFont.
    FState.FontPixels = DeviceCharacterHeight(FState.Font, FScreenDpi, FDeviceDpiY);
}

void RecordingCanvas::AssignFont(const PlotFont& font)
{
    FState.Font = font;
    FState.FontPixels = DeviceCharacterHeight(font, FScreenDpi, FDeviceDpiY);
}

RecordedOp RecordingCanvas::Record(RecordedOp::Kind kind) const
{
    // A copy, so later changes of pen, brush or font leave recorded operations as they were.
    // FState's own coordinates and text are never set, so fields an operation does not fill keep
    // their defaults.
    RecordedOp op = FState;
    op.Op = kind;
    return op;
}

void RecordingCanvas::Rectangle(int left, int top, int right, int bottom)
{
    RecordedOp op = Record(RecordedOp::Kind::Rectangle);
    op.X1 = left, op.Y1 = top, op.X2 = right, op.Y2 = bottom;
    FOps.push_back(std::move(op));
}

void RecordingCanvas::MoveTo(int x, int y)
{
    FX = x;
    FY = y;
}

void RecordingCanvas::LineTo(int x, int y)
{
    RecordedOp op = Record(RecordedOp::Kind::Line);
    op.X1 = FX, op.Y1 = FY, op.X2 = x, op.Y2 = y;
    FOps.push_back(std::move(op));
    // The end becomes the next start, so successive LineTo calls form a connected path.
    FX = x;
    FY = y;
}

void RecordingCanvas::TextOut(int x, int y, const std::string& text)
{
    RecordedOp op = Record(RecordedOp::Kind::Text);
    op.X1 = x, op.Y1 = y, op.Text = text;
    FOps.push_back(std::move(op));
}

int RecordingCanvas::TextWidth(const std::string& text)
{
    // Rounded in integers per character and only then multiplied: with 11 pixels, (66 + 5) / 10 =
    // 7, so three characters are 21 wide.
    const long long advance = (6LL * FState.FontPixels + 5) / 10;
    return static_cast<int>(advance * Utf8Length(text));
}

int RecordingCanvas::TextHeight(const std::string&)
{
    // The same integer rounding: 11 pixels give (1265 + 50) / 100 = 13.
    return static_cast<int>((115LL * FState.FontPixels + 50) / 100);
}

std::vector<std::string> RecordingCanvas::Lines() const
{
    std::vector<std::string> lines;
    lines.reserve(FOps.size());
    for (const RecordedOp& op : FOps)
        lines.push_back(op.ToString());
    return lines;
}

} // namespace plotwerk
