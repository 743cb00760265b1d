// Holds images in huge pages.
#include "plot/raster_image.h"

#include <sys/mman.h>

#include <cstdint>
#include <limits>

namespace plotwerk {

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

struct Mapping {
    void* Base;
    std::size_t Length;
};

void Unmap(void* info)
{
    const auto* mapping = static_cast<Mapping*>(info);
    munmap(mapping->Base, mapping->Length);
    delete mapping;
}

} // namespace

QImage NewRasterImage(QSize size, QImage::Format format)
{
    const std::size_t width = size.width() > 0 ? std::size_t(size.width()) : 0;
    const std::size_t height = size.height() > 0 ? std::size_t(size.height()) : 0;
    const std::size_t bytesPerLine = width * 4;
    // Small pictures, and ones too large for the toolkit, go the ordinary way.
    if (width == 0 || height == 0 || bytesPerLine > std::size_t(std::numeric_limits<int>::max()) ||
        height > (std::numeric_limits<std::size_t>::max() - 2 * kHugePage) / bytesPerLine ||
        bytesPerLine * height < kHugePage)
        return QImage(size, format);
    // Whole huge pages: a last partial one would fault in page by page.
    const std::size_t bytes = (bytesPerLine * height + kHugePage - 1) / kHugePage * kHugePage;
    const std::size_t length = bytes + kHugePage;
    void* base = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED)
        return QImage();
    // Aligned to a huge page, so that the advice can take effect.
    auto* pixels =
        reinterpret_cast<uchar*>((reinterpret_cast<std::uintptr_t>(base) + kHugePage - 1) &
                                 ~(std::uintptr_t(kHugePage) - 1));
#ifdef MADV_HUGEPAGE
    madvise(pixels, bytes, MADV_HUGEPAGE);
#endif
    auto* mapping = new Mapping{base, length};
    QImage image(pixels, int(width), int(height), qsizetype(bytesPerLine), format, Unmap, mapping);
    if (image.isNull())
        Unmap(mapping);
    return image;
}

} // namespace plotwerk
