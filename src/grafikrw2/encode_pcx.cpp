// ZSoft PCX, version 5: 24 bits as three 8-bit planes per scan line (red,
// green, blue), each plane run-length encoded on its own.
#include "grafikrw2/encoders.h"

namespace grafikrw2 {
namespace {

void PutPlaneRow(Bytes& out, const std::uint8_t* plane, int count)
{
    int x = 0;
    while (x < count) {
        int run = 1;
        while (x + run < count && run < 63 && plane[x + run] == plane[x])
            ++run;
        if (run > 1 || plane[x] >= 0xC0)
            out.push_back(std::uint8_t(0xC0 | run));
        out.push_back(plane[x]);
        x += run;
    }
}

} // namespace

Bytes EncodePcx(const DibImage& image)
{
    if (image.width > 65536 || image.height > 65536)
        throw EncodeError("Das Bild ist für eine PCX-Datei zu groß");
    const int bytesPerLine = (image.width + 1) & ~1;
    Bytes out;
    out.reserve(128 + std::size_t(image.height) * bytesPerLine);
    out.push_back(10); // manufacturer
    out.push_back(5);  // version
    out.push_back(1);  // run-length encoding
    out.push_back(8);  // bits per pixel and plane
    PutLe16(out, 0);
    PutLe16(out, 0);
    PutLe16(out, unsigned(image.width - 1));
    PutLe16(out, unsigned(image.height - 1));
    PutLe16(out, WholeDotsPerInch(image.xPelsPerMetre)); // HDpi
    PutLe16(out, WholeDotsPerInch(image.yPelsPerMetre)); // VDpi
    out.insert(out.end(), 48, 0);                        // EGA palette, unused
    out.push_back(0);
    out.push_back(3); // planes
    PutLe16(out, unsigned(bytesPerLine));
    PutLe16(out, 1); // colour
    PutLe16(out, 0);
    PutLe16(out, 0);
    out.insert(out.end(), 54, 0);

    std::vector<std::uint8_t> plane(std::size_t(bytesPerLine), 0);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = image.Row(y);
        for (int channel = 2; channel >= 0; --channel) { // BGR in, R, G, B out
            for (int x = 0; x < image.width; ++x)
                plane[std::size_t(x)] = row[3 * x + channel];
            PutPlaneRow(out, plane.data(), bytesPerLine);
        }
    }
    return out;
}

} // namespace grafikrw2
