// The bitmap-to-DIB copy: RGB32 pixels top-down in, BGR triplets in rows
// padded to four bytes and stored bottom-up out; the image's resolution goes
// into the header, as GetDIBits fills in the header it is given.
#include "output/export/dib_copy.h"

#include <cstdint>

namespace plotwerk {

void CopyToDib(const QImage& bitmap, const TDibRecord& dib)
{
    if (!dib.BitmapInfo || !dib.Bits)
        return;
    auto* header = static_cast<TDibInfoHeader*>(dib.BitmapInfo);
    const int width = header->biWidth;
    const int height = header->biHeight;
    if (width != bitmap.width() || height != bitmap.height() || header->biBitCount != 24)
        return;
    const QImage source =
        bitmap.format() == QImage::Format_RGB32 || bitmap.format() == QImage::Format_ARGB32
            ? bitmap
            : bitmap.convertToFormat(QImage::Format_RGB32);
    // A resolution the image does not know leaves the library's default.
    if (bitmap.dotsPerMeterX() > 0 && bitmap.dotsPerMeterY() > 0) {
        header->biXPelsPerMeter = bitmap.dotsPerMeterX();
        header->biYPelsPerMeter = bitmap.dotsPerMeterY();
    }
    const std::size_t stride = (std::size_t(width) * 3 + 3) & ~std::size_t(3);
    auto* bits = static_cast<std::uint8_t*>(dib.Bits);
    for (int y = 0; y < height; ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        std::uint8_t* dst = bits + std::size_t(height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            const QRgb p = src[x];
            *dst++ = std::uint8_t(qBlue(p));
            *dst++ = std::uint8_t(qGreen(p));
            *dst++ = std::uint8_t(qRed(p));
        }
    }
}

} // namespace plotwerk
