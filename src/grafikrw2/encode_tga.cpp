// Truevision Targa, image type 10: 24-bit true colour, run-length encoded,
// rows bottom-up as in the DIB, with the version 2 footer.
#include "grafikrw2/encoders.h"

#include <cstring>

namespace grafikrw2 {
namespace {

bool Same(const std::uint8_t* a, const std::uint8_t* b)
{
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

// Packets never cross a row, which keeps the file readable by strict readers.
void PutRow(Bytes& out, const std::uint8_t* row, int width)
{
    int x = 0;
    while (x < width) {
        int run = 1;
        while (x + run < width && run < 128 && Same(row + 3 * (x + run), row + 3 * x))
            ++run;
        if (run > 1) {
            out.push_back(std::uint8_t(0x80 | (run - 1)));
            out.insert(out.end(), row + 3 * x, row + 3 * x + 3);
            x += run;
            continue;
        }
        int end = x + 1;
        while (end < width && end - x < 128 &&
               !(end + 1 < width && Same(row + 3 * end, row + 3 * (end + 1))))
            ++end;
        out.push_back(std::uint8_t(end - x - 1));
        out.insert(out.end(), row + 3 * x, row + 3 * end);
        x = end;
    }
}

} // namespace

Bytes EncodeTga(const DibImage& image)
{
    if (image.width > 65535 || image.height > 65535)
        throw EncodeError("Das Bild ist für eine TGA-Datei zu groß");
    Bytes out;
    out.reserve(18 + std::size_t(image.height) * image.width / 4 + 26);
    out.push_back(0);  // no image id
    out.push_back(0);  // no colour map
    out.push_back(10); // RLE true colour
    out.insert(out.end(), 5, 0);
    PutLe16(out, 0);
    PutLe16(out, 0);
    PutLe16(out, unsigned(image.width));
    PutLe16(out, unsigned(image.height));
    out.push_back(24);
    out.push_back(0); // origin bottom left, no alpha
    for (int y = 0; y < image.height; ++y)
        PutRow(out, image.bits + std::size_t(y) * image.stride, image.width);
    PutLe32(out, 0); // extension area offset
    PutLe32(out, 0); // developer area offset
    const char signature[] = "TRUEVISION-XFILE.";
    out.insert(out.end(), signature, signature + sizeof signature); // with the terminating zero
    return out;
}

} // namespace grafikrw2
