// Reduction of a 24-bit DIB to at most 256 colours for the palette formats
// (GIF, RLE8 BMP, ILBM). An image with at most 256 distinct colours keeps
// them exactly; any other image is reduced by median cut.
#pragma once

#include "grafikrw2/dib_image.h"

namespace grafikrw2 {

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> palette; // 0xRRGGBB, at most 256 entries
    std::vector<std::uint8_t> indices;  // top-down, width * height
};

IndexedImage ToIndexed(const DibImage& image);

} // namespace grafikrw2
