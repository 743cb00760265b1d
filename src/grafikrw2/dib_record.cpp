// The life of a DIB: newdib allocates header and pixel rows in one block,
// deldib releases it. A magic number in the record tells our own records
// from zeroed or foreign ones, so deldib and SaveDib refuse the latter.
#include "grafikrw2/dib_record.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

static_assert(sizeof(TDibRecord) == 1084, "TDibRecord keeps its size on every platform");
static_assert(offsetof(TDibRecord, BitmapInfo) == 0, "BitmapInfo comes first");
static_assert(offsetof(TDibRecord, Bits) == (sizeof(void*) == 8 ? 16 : 12),
              "Bits follows two 32-bit fields");
static_assert(sizeof(TDibInfoHeader) == 40, "BITMAPINFOHEADER has 40 bytes");

namespace grafikrw2 {

bool IsOurs(const TDibRecord& dib)
{
    return dib.BitmapInfo && dib.Magic == kDibMagic && dib.BitCount == 24 && dib.Width > 0 &&
           dib.Height > 0 && dib.Bits == static_cast<std::uint8_t*>(dib.BitmapInfo) + kBitsOffset &&
           dib.ImageSize == DibStride(dib.Width) * std::uint64_t(dib.Height);
}

} // namespace grafikrw2

using namespace grafikrw2;

extern "C" TDibRecord newdib(int32_t width, int32_t height, int32_t bitCount, int32_t reserved1,
                             int32_t reserved2)
{
    TDibRecord dib;
    std::memset(&dib, 0, sizeof dib);
    if (width < 1 || height < 1 || bitCount != 24 || reserved1 != 0 || reserved2 != 0)
        return dib;
    const std::uint64_t imageSize = DibStride(width) * std::uint64_t(height);
    if (imageSize > kMaxImageSize)
        return dib;
    void* block = std::calloc(1, std::size_t(kBitsOffset + imageSize));
    if (!block)
        return dib;
    auto* header = static_cast<TDibInfoHeader*>(block);
    header->biSize = sizeof(TDibInfoHeader);
    header->biWidth = width;
    header->biHeight = height; // positive: rows bottom-up
    header->biPlanes = 1;
    header->biBitCount = 24;
    header->biCompression = 0;
    header->biSizeImage = std::uint32_t(imageSize);
    header->biXPelsPerMeter = header->biYPelsPerMeter = kDefaultPelsPerMetre;
    dib.BitmapInfo = block;
    dib.Width = width;
    dib.Height = height;
    dib.Bits = static_cast<std::uint8_t*>(block) + kBitsOffset;
    dib.Magic = kDibMagic;
    dib.BitCount = 24;
    dib.ImageSize = imageSize;
    return dib;
}

extern "C" int32_t deldib(TDibRecord dib)
{
    if (!IsOurs(dib))
        return 0;
    std::free(dib.BitmapInfo);
    return 1;
}
