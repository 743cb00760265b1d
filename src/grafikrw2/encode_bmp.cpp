// Windows bitmap files: the uncompressed 24-bit form (".bmp", ".dib") is the
// DIB itself behind a file header; the ".rle" form holds a 256-colour palette
// and rows compressed with RLE8.
#include "grafikrw2/encoders.h"
#include "grafikrw2/palette.h"

#include <cstring>

namespace grafikrw2 {
namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kBiRle8 = 1;

void PutHeaders(Bytes& out, const DibImage& image, std::uint32_t dataOffset, std::uint32_t dataSize,
                unsigned bitCount, std::uint32_t compression, std::uint32_t colours)
{
    out.push_back('B');
    out.push_back('M');
    PutLe32(out, dataOffset + dataSize);
    PutLe32(out, 0);
    PutLe32(out, dataOffset);
    PutLe32(out, kInfoHeaderSize);
    PutLe32(out, std::uint32_t(image.width));
    PutLe32(out, std::uint32_t(image.height)); // positive: bottom-up
    PutLe16(out, 1);
    PutLe16(out, bitCount);
    PutLe32(out, compression);
    PutLe32(out, dataSize);
    PutLe32(out, std::uint32_t(image.xPelsPerMetre));
    PutLe32(out, std::uint32_t(image.yPelsPerMetre));
    PutLe32(out, colours);
    PutLe32(out, 0);
}

void CheckFileSize(std::uint64_t size)
{
    if (size > 0xFFFFFFFFull)
        throw EncodeError("Das Bild ist für eine BMP-Datei zu groß");
}

// One row of indices in RLE8: runs of equal bytes as (count, value); stretches
// without runs as absolute blocks (0, n, bytes..., padded to even length).
void PutRle8Row(Bytes& out, const std::uint8_t* row, int width)
{
    int x = 0;
    while (x < width) {
        int run = 1;
        while (x + run < width && run < 255 && row[x + run] == row[x])
            ++run;
        if (run >= 2) {
            out.push_back(std::uint8_t(run));
            out.push_back(row[x]);
            x += run;
            continue;
        }
        // Gather literals up to the next run of at least three equal bytes.
        int end = x;
        while (end < width && end - x < 255) {
            if (end + 2 < width && row[end] == row[end + 1] && row[end] == row[end + 2])
                break;
            ++end;
        }
        const int n = end - x;
        if (n < 3) { // absolute mode needs three or more bytes
            for (int i = 0; i < n; ++i) {
                out.push_back(1);
                out.push_back(row[x + i]);
            }
        } else {
            out.push_back(0);
            out.push_back(std::uint8_t(n));
            out.insert(out.end(), row + x, row + end);
            if (n & 1)
                out.push_back(0);
        }
        x = end;
    }
}

} // namespace

Bytes EncodeBmp(const DibImage& image)
{
    const std::uint64_t dataSize = std::uint64_t(image.stride) * std::uint64_t(image.height);
    CheckFileSize(dataSize + kFileHeaderSize + kInfoHeaderSize);
    Bytes out;
    out.reserve(std::size_t(dataSize) + kFileHeaderSize + kInfoHeaderSize);
    PutHeaders(out, image, kFileHeaderSize + kInfoHeaderSize, std::uint32_t(dataSize), 24, 0, 0);
    out.insert(out.end(), image.bits, image.bits + dataSize);
    return out;
}

Bytes EncodeBmpRle8(const DibImage& image)
{
    const IndexedImage indexed = ToIndexed(image);
    Bytes data;
    data.reserve(std::size_t(image.width) * image.height / 8 + 64);
    for (int y = image.height - 1; y >= 0; --y) { // bottom-up
        PutRle8Row(data, indexed.indices.data() + std::size_t(y) * image.width, image.width);
        data.push_back(0);
        data.push_back(y == 0 ? 1 : 0); // end of line, end of bitmap
    }
    const auto colours = std::uint32_t(indexed.palette.size());
    const std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize + 4 * colours;
    CheckFileSize(std::uint64_t(offset) + data.size());
    Bytes out;
    out.reserve(offset + data.size());
    PutHeaders(out, image, offset, std::uint32_t(data.size()), 8, kBiRle8, colours);
    for (std::uint32_t c : indexed.palette)
        PutLe32(out, c & 0xFFFFFF); // B, G, R, 0
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

} // namespace grafikrw2
