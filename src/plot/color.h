// Colours as the program stores them: 0x00BBGGRR.
#pragma once

#include <cstdint>

namespace plotwerk {

using TColor = std::uint32_t;

constexpr TColor clBlack = 0x000000;
// Blue sits in the high byte, the reverse of the web's #rrggbb order.
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clSilver = 0xC0C0C0;

constexpr int RedOf(TColor c) { return c & 0xFF; }
constexpr int GreenOf(TColor c) { return (c >> 8) & 0xFF; }
constexpr int BlueOf(TColor c) { return (c >> 16) & 0xFF; }
// Each channel keeps its low 8 bits, so 256 wraps to 0 rather than saturating; (255, 0, 0) gives
// clRed.
constexpr TColor RGBColor(int r, int g, int b)
{
    return TColor(r & 0xFF) | TColor(g & 0xFF) << 8 | TColor(b & 0xFF) << 16;
}

} // namespace plotwerk
