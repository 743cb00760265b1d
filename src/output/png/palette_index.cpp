// Palette and indices. Plots are long runs of one
// colour: the last colour met answers most pixels without a look-up.
#include "output/png/palette_index.h"

namespace plotwerk {

namespace {

const std::uint32_t* Row(const QImage& image, int y)
{
    return reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
}

} // namespace

// Returns the slot that holds colour, or the free one where it belongs; the caller tells them
// apart by FKeys. The search ends because Gather fills at most 256 of the 1024 slots.
std::uint32_t PaletteIndex::Slot(std::uint32_t colour) const
{
    // The product wraps at 32 bits and its top ten bits give a slot from 0 to 1023.
    std::uint32_t slot = (colour * 0x9E3779B1u) >> (32 - kBits);
    while (FKeys[slot] != 0 && FKeys[slot] != colour)
        slot = (slot + 1) & ((1u << kBits) - 1);
    return slot;
}

bool PaletteIndex::Gather(const QImage& image, int maxColours)
{
    FKeys.fill(0);
    FColours.clear();
    // No opaque colour equals 0, so the first pixel is always looked up.
    std::uint32_t last = 0;
    const int width = image.width(), height = image.height();
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = Row(image, y);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t colour = row[x] | 0xFF000000u;
            if (colour == last)
                continue;
            last = colour;
            const std::uint32_t slot = Slot(colour);
            if (FKeys[slot] != 0)
                continue;
            // Tested only for a new colour and before storing it, so with 256 allowed the largest
            // index is 255 and fits a byte.
            if (int(FColours.size()) == maxColours)
                return false;
            FKeys[slot] = colour;
            FValues[slot] = std::uint8_t(FColours.size());
            FColours.push_back(colour);
        }
    }
    return true;
}

// Needs a Gather of the same image that returned true; a colour it never stored would end on a
// free slot with a meaningless index.
void PaletteIndex::IndexRow(const QImage& image, int y, std::uint8_t* out) const
{
    const std::uint32_t* row = Row(image, y);
    std::uint32_t last = 0;
    std::uint8_t index = 0;
    const int width = image.width();
    for (int x = 0; x < width; ++x) {
        const std::uint32_t colour = row[x] | 0xFF000000u;
        if (colour != last) {
            last = colour;
            index = FValues[Slot(colour)];
        }
        out[x] = index;
    }
}

} // namespace plotwerk
