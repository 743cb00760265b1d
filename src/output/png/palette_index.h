// The colours of a picture as a palette and each row as indices into it, as
// a palette PNG stores them. Gathering stops at the first colour too many,
// so that a picture of many colours costs little; rows are indexed one at a
// time as they are written, so no second copy of the picture is made.
#pragma once

#include <QImage>

#include <array>
#include <cstdint>
#include <vector>

namespace plotwerk {

class PaletteIndex {
public:
    // image in Format_RGB32. False when it has more than maxColours (≤ 256).
    bool Gather(const QImage& image, int maxColours = 256);

    // In order of first appearance.
    const std::vector<QRgb>& Colours() const { return FColours; }

    // Row y of the gathered image as one index per pixel into out.
    void IndexRow(const QImage& image, int y, std::uint8_t* out) const;

private:
    static constexpr int kBits = 10; // four slots per colour allowed
    std::uint32_t Slot(std::uint32_t colour) const;

    // Open addressing; an opaque pixel is never 0, which marks a free slot.
    std::array<std::uint32_t, 1u << kBits> FKeys{};
    std::array<std::uint8_t, 1u << kBits> FValues{};
    std::vector<QRgb> FColours;
};

} // namespace plotwerk
