// IFF ILBM (".iff", ".lbm"): a palette image of up to 256 colours stored as
// interleaved bit planes, each plane row packed with ByteRun1.
#include "grafikrw2/encoders.h"
#include "grafikrw2/palette.h"

#include <algorithm>

namespace grafikrw2 {
namespace {

// Builds an ILBM file in memory from a palette image. EncodeIlbm splits the indices of a row into
// bit planes, has PutByteRun1 pack the plane rows into a separate body, and only then writes the
// chunks, because the FORM header in front needs the packed size. PutByteRun1 turns repeats into a
// count and one byte, and other bytes into a length and a literal copy.
void PutByteRun1(Bytes& out, const std::uint8_t* data, int count)
{
    int x = 0;
    while (x < count) {
        int run = 1;
        while (x + run < count && run < 128 && data[x + run] == data[x])
            ++run;
        if (run > 1) {
            // Runs of 2 to 128 give 255 down to 129, and literals below give 0 to 127, so the
            // no-op code 128 is never written.
            out.push_back(std::uint8_t(257 - run)); // -(run - 1) as a signed byte
            out.push_back(data[x]);
            x += run;
            continue;
        }
        int end = x + 1;
        // A literal stops before the next pair of equal bytes, leaving it to the run branch: A A A
        // B C C becomes 254 A, 0 B, 255 C.
        while (end < count && end - x < 128 && !(end + 1 < count && data[end] == data[end + 1]))
            ++end;
        out.push_back(std::uint8_t(end - x - 1));
        out.insert(out.end(), data + x, data + end);
        x = end;
    }
}

void PutChunkHeader(Bytes& out, const char* id, std::uint32_t size)
{
    out.insert(out.end(), id, id + 4);
    PutBe32(out, size);
}

} // namespace

Bytes EncodeIlbm(const DibImage& image)
{
    if (image.width > 65535 || image.height > 65535)
        throw EncodeError("Das Bild ist für eine IFF-Datei zu groß");
    const IndexedImage indexed = ToIndexed(image);
    // The smallest plane count that can hold the highest index: 5 colours need 3 planes, 256 need
    // 8. A single colour still gets one plane.
    int planes = 1;
    while ((std::size_t(1) << planes) < indexed.palette.size())
        ++planes;
    // Plane rows are padded to whole 16-bit words: a width of 17 takes 4 bytes.
    const int rowBytes = ((image.width + 15) / 16) * 2;

    Bytes body;
    body.reserve(std::size_t(image.height) * rowBytes);
    std::vector<std::uint8_t> planeRows(std::size_t(planes) * rowBytes);
    for (int y = 0; y < image.height; ++y) {
        // The bits are only ORed in below, so those of the previous row must be cleared first.
        std::fill(planeRows.begin(), planeRows.end(), 0);
        const std::uint8_t* idx = indexed.indices.data() + std::size_t(y) * image.width;
        for (int x = 0; x < image.width; ++x) {
            const unsigned value = idx[x];
            // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
            const auto bit = std::uint8_t(0x80 >> (x & 7));
            const std::size_t byte = std::size_t(x >> 3);
            for (int p = 0; p < planes; ++p)
                if (value >> p & 1)
                    planeRows[std::size_t(p) * rowBytes + byte] |= bit;
        }
        for (int p = 0; p < planes; ++p)
            PutByteRun1(body, planeRows.data() + std::size_t(p) * rowBytes, rowBytes);
    }
    const auto cmapSize = std::uint32_t(3 * indexed.palette.size());
    // Counts the ILBM type and three chunks with their headers and pad bytes, but not FORM's own
    // 8-byte header. Odd chunks get a pad byte that their size field omits: 5 colours store 15 and
    // occupy 16.
    const std::uint64_t formSize =
        4 + (8 + 20) + (8 + cmapSize + (cmapSize & 1)) + (8 + body.size() + (body.size() & 1));
    if (formSize > 0xFFFFFFF0ull)
        throw EncodeError("Das Bild ist für eine IFF-Datei zu groß");

    Bytes out;
    out.reserve(std::size_t(formSize) + 8);
    PutChunkHeader(out, "FORM", std::uint32_t(formSize));
    out.insert(out.end(), {'I', 'L', 'B', 'M'});
    PutChunkHeader(out, "BMHD", 20);
    PutBe16(out, unsigned(image.width));
    PutBe16(out, unsigned(image.height));
    PutBe16(out, 0);
    PutBe16(out, 0);
    out.push_back(std::uint8_t(planes));
    out.push_back(0); // no mask
    out.push_back(1); // ByteRun1
    out.push_back(0);
    PutBe16(out, 0);  // transparent colour
    out.push_back(1); // square pixels
    out.push_back(1);
    PutBe16(out, unsigned(std::min(image.width, 32767)));
    PutBe16(out, unsigned(std::min(image.height, 32767)));
    PutChunkHeader(out, "CMAP", cmapSize);
    for (std::uint32_t c : indexed.palette) {
        out.push_back(std::uint8_t(c >> 16));
        out.push_back(std::uint8_t(c >> 8));
        out.push_back(std::uint8_t(c));
    }
    if (cmapSize & 1)
        out.push_back(0);
    PutChunkHeader(out, "BODY", std::uint32_t(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() & 1)
        out.push_back(0);
    return out;
}

} // namespace grafikrw2
