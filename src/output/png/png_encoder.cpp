// Encodes plots as PNG: the chunks written here, the image data by
// CompressRows, which compresses parts of the picture on several threads.
#include "output/png/png_encoder.h"

#include "output/png/palette_index.h"
#include "output/png/png_image_data.h"

#include <QtEndian>

#include <zlib.h>

#include <cstdint>
#include <new>
#include <vector>

namespace plotwerk {

namespace {

enum ColourType : std::uint8_t { kTruecolour = 2, kPalette = 3, kTruecolourAlpha = 6 };

// Large image data goes into several IDAT chunks, as PNG writers do.
constexpr qsizetype kIdatSize = 1 << 20;

void AppendBigEndian(QByteArray& out, std::uint32_t v)
{
    const quint32 bytes = qToBigEndian(static_cast<quint32>(v));
    out.append(reinterpret_cast<const char*>(&bytes), 4);
}

// Length, name, data and the CRC of name and data.
void AppendChunk(QByteArray& png, const char* name, const char* data, qsizetype size)
{
    AppendBigEndian(png, static_cast<std::uint32_t>(size));
    const qsizetype start = png.size();
    png.append(name, 4);
    png.append(data, size);
    const auto* crcBytes = reinterpret_cast<const Bytef*>(png.constData() + start);
    AppendBigEndian(
        png, static_cast<std::uint32_t>(crc32(0, crcBytes, static_cast<uInt>(png.size() - start))));
}

void AppendChunk(QByteArray& png, const char* name, const QByteArray& data)
{
    AppendChunk(png, name, data.constData(), data.size());
}

int BitDepthFor(std::size_t colours)
{
    return colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8;
}

QByteArray Header(const QImage& image, int bitDepth, ColourType type)
{
    QByteArray data;
    AppendBigEndian(data, static_cast<std::uint32_t>(image.width()));
    AppendBigEndian(data, static_cast<std::uint32_t>(image.height()));
    // Bit depth, colour type, deflate compression, adaptive filtering
    // (each row names its filter), no interlacing.
    const char rest[5] = {char(bitDepth), char(type), 0, 0, 0};
    data.append(rest, 5);
    return data;
}

QByteArray PaletteChunk(const std::vector<QRgb>& colours)
{
    QByteArray data;
    for (const QRgb c : colours) {
        const char rgb[3] = {char(qRed(c)), char(qGreen(c)), char(qBlue(c))};
        data.append(rgb, 3);
    }
    return data;
}

QByteArray Resolution(const QImage& image)
{
    QByteArray data;
    AppendBigEndian(data, static_cast<std::uint32_t>(image.dotsPerMeterX()));
    AppendBigEndian(data, static_cast<std::uint32_t>(image.dotsPerMeterY()));
    data.append(char(1)); // per metre
    return data;
}

// Row y of a 32-bit image as R, G, B (and A) bytes. Two loops, not one
// with the channel count as a parameter: that form measured 20 % slower
// for the whole encoding.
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

// Indices of bitDepth < 8 bits, leftmost pixel in the high bits; in place,
// as the packed row is never longer than the indices.
void PackIndices(std::uint8_t* row, int width, int bitDepth)
{
    const int perByte = 8 / bitDepth;
    for (int x = 0; x < width; x += perByte) {
        std::uint8_t byte = 0;
        for (int i = 0; i < perByte; ++i)
            byte = std::uint8_t(byte << bitDepth | (x + i < width ? row[x + i] : 0));
        row[x / perByte] = byte;
    }
}

} // namespace

QByteArray EncodePngImage(const QImage& source)
{
    if (source.isNull())
        throw PngError("das Bild ist leer");
    try {
        // Opaque pictures as RGB32, others as straight (not premultiplied)
        // ARGB.
        const QImage::Format format =
            source.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
        const QImage image = source.format() == format ? source : source.convertToFormat(format);
        const bool alpha = format == QImage::Format_ARGB32;
        const int width = image.width();

        PaletteIndex palette;
        const bool indexed = !alpha && palette.Gather(image);
        const int bitDepth = indexed ? BitDepthFor(palette.Colours().size()) : 8;
        const ColourType type = indexed ? kPalette : alpha ? kTruecolourAlpha : kTruecolour;
        const std::size_t rowBytes = indexed ? (std::size_t(width) * std::size_t(bitDepth) + 7) / 8
                                             : std::size_t(width) * (alpha ? 4 : 3);

        // A row of indices is packed where it was made: out holds one
        // index per pixel.
        const QByteArray data =
            CompressRows(image.height(), rowBytes, indexed ? std::size_t(width) : rowBytes,
                         [&](int y, std::uint8_t* out) {
                             if (!indexed) {
                                 PackRow(image, y, alpha, out);
                                 return;
                             }
                             palette.IndexRow(image, y, out);
                             if (bitDepth < 8)
                                 PackIndices(out, width, bitDepth);
                         });

        QByteArray png("\x89PNG\r\n\x1a\n", 8);
        png.reserve(data.size() + 1024);
        AppendChunk(png, "IHDR", Header(image, bitDepth, type));
        if (indexed)
            AppendChunk(png, "PLTE", PaletteChunk(palette.Colours()));
        if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0)
            AppendChunk(png, "pHYs", Resolution(image));
        for (qsizetype at = 0; at < data.size(); at += kIdatSize)
            AppendChunk(png, "IDAT", data.constData() + at, qMin(kIdatSize, data.size() - at));
        AppendChunk(png, "IEND", "", 0);
        return png;
    } catch (const std::bad_alloc&) {
        throw PngError("für das PNG-Bild reicht der Arbeitsspeicher nicht");
    }
}

} // namespace plotwerk
