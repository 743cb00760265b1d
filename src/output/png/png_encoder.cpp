// Encodes plots as PNG through libpng.
//
// The settings were chosen by measuring the full-HD default plot: with the
// "up" filter a row like the one above it becomes zeros, and zlib's
// run-length strategy packs those (and the long runs of one colour) about
// as small as level 6 does, at the speed of level 1. Adaptive filtering and
// higher levels cost several times as much for a few per cent.
#include "output/png/png_encoder.h"

#include "output/png/palette_index.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <string>
#include <vector>

namespace plotwerk {

namespace {

constexpr int kZlibLevel = 1;
constexpr int kZlibStrategy = Z_RLE;
constexpr int kFilters = PNG_FILTER_UP;
constexpr std::size_t kIdatSize = 64 * 1024;

// What the libpng callbacks reach: the bytes written and the first error.
struct Output {
    QByteArray Bytes;
    char Error[160] = {};
};

void Append(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<Output*>(png_get_io_ptr(png));
    bool grown = true;
    try {
        out->Bytes.append(reinterpret_cast<const char*>(data), qsizetype(length));
    } catch (...) {
        grown = false;
    }
    if (!grown)
        png_error(png, "out of memory");
}

void Flush(png_structp) { }

void KeepError(png_structp png, png_const_charp message)
{
    // The message may lie in libpng's own stack frame: it is copied.
    auto* out = static_cast<Output*>(png_get_error_ptr(png));
    if (!out->Error[0])
        std::snprintf(out->Error, sizeof out->Error, "%s", message);
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) { }

int BitDepthFor(std::size_t colours)
{
    return colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8;
}

std::vector<png_color> PngPalette(const std::vector<QRgb>& colours)
{
    std::vector<png_color> palette;
    for (const QRgb c : colours)
        palette.push_back(png_color{png_byte(qRed(c)), png_byte(qGreen(c)), png_byte(qBlue(c))});
    return palette;
}

// Row y of a 32-bit image as R, G, B (and A) bytes, packed in one pass:
// quicker than libpng's own byte swapping and filler stripping.
void PackRow(const QImage& image, int y, bool alpha, std::uint8_t* out)
{
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    const int width = image.width();
    if (alpha) {
        for (int x = 0; x < width; ++x, out += 4) {
            out[0] = std::uint8_t(qRed(row[x]));
            out[1] = std::uint8_t(qGreen(row[x]));
            out[2] = std::uint8_t(qBlue(row[x]));
            out[3] = std::uint8_t(qAlpha(row[x]));
        }
    } else {
        for (int x = 0; x < width; ++x, out += 3) {
            out[0] = std::uint8_t(qRed(row[x]));
            out[1] = std::uint8_t(qGreen(row[x]));
            out[2] = std::uint8_t(qBlue(row[x]));
        }
    }
}

// All libpng calls, between its setjmp and any longjmp back to it: nothing
// here owns anything that a jump could leak.
bool Write(png_structp png, png_infop info, const QImage& image, const PaletteIndex* palette,
           const std::vector<png_color>& pngPalette, std::uint8_t* byteRow)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_compression_level(png, kZlibLevel);
    png_set_compression_strategy(png, kZlibStrategy);
    png_set_compression_buffer_size(png, kIdatSize);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, kFilters);
    const bool alpha = image.hasAlphaChannel();
    const int colourType = palette ? PNG_COLOR_TYPE_PALETTE
                           : alpha ? PNG_COLOR_TYPE_RGB_ALPHA
                                   : PNG_COLOR_TYPE_RGB;
    png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()),
                 palette ? BitDepthFor(pngPalette.size()) : 8, colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (palette)
        png_set_PLTE(png, info, pngPalette.data(), int(pngPalette.size()));
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0)
        png_set_pHYs(png, info, png_uint_32(image.dotsPerMeterX()),
                     png_uint_32(image.dotsPerMeterY()), PNG_RESOLUTION_METER);
    png_write_info(png, info);
    if (palette) {
        png_set_packing(png);
        for (int y = 0; y < image.height(); ++y) {
            palette->IndexRow(image, y, byteRow);
            png_write_row(png, byteRow);
        }
    } else {
        for (int y = 0; y < image.height(); ++y) {
            PackRow(image, y, alpha, byteRow);
            png_write_row(png, byteRow);
        }
    }
    png_write_end(png, nullptr);
    return true;
}

} // namespace

QByteArray EncodePngImage(const QImage& source)
{
    if (source.isNull())
        throw PngError("das Bild ist leer");
    // Opaque pictures as RGB32, others as straight (not premultiplied) ARGB.
    const QImage::Format format =
        source.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    const QImage image = source.format() == format ? source : source.convertToFormat(format);

    PaletteIndex palette;
    const bool indexed = format == QImage::Format_RGB32 && palette.Gather(image);
    const std::vector<png_color> pngPalette =
        indexed ? PngPalette(palette.Colours()) : std::vector<png_color>();
    // One row as libpng takes it: an index or four bytes per pixel at most.
    std::vector<std::uint8_t> byteRow(std::size_t(image.width()) * (indexed ? 1 : 4));

    Output out;
    out.Bytes.reserve(qsizetype(image.width()) * image.height() / 16 + 1024);
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &out, KeepError, IgnoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw PngError("für das PNG-Bild reicht der Arbeitsspeicher nicht");
    }
    png_set_write_fn(png, &out, Append, Flush);
    const bool written =
        Write(png, info, image, indexed ? &palette : nullptr, pngPalette, byteRow.data());
    png_destroy_write_struct(&png, &info);
    if (!written)
        throw PngError(std::string("libpng: ") + out.Error);
    return out.Bytes;
}

} // namespace plotwerk
