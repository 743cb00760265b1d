// What the library keeps in its own fields of TDibRecord.
#pragma once

#include "grafikrw2/dib_image.h"
#include "grafikrw2/grafikrw2.h"

namespace grafikrw2 {

constexpr std::uint32_t kDibMagic = 0x32575247; // "GRW2"
constexpr std::size_t kBitsOffset = 64;         // header, then the rows on a 64-byte boundary
constexpr std::uint64_t kMaxImageSize =
    0x7FFFFFFF; // biSizeImage is 32-bit; a DIB stays below 2 GiB

bool IsOurs(const TDibRecord& dib);

inline DibImage ImageOf(const TDibRecord& dib)
{
    const auto* header = static_cast<const TDibInfoHeader*>(dib.BitmapInfo);
    return DibImage{dib.Width,
                    dib.Height,
                    DibStride(dib.Width),
                    static_cast<const std::uint8_t*>(dib.Bits),
                    header->biXPelsPerMeter,
                    header->biYPelsPerMeter};
}

} // namespace grafikrw2
