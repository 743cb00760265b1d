// TIFF with libtiff: 8-bit RGB, LZW with horizontal differencing, written
// into memory through libtiff's client callbacks.
#include "grafikrw2/encoders.h"
#include "grafikrw2/memory_stream.h"

#include <tiffio.h>

#include <cstdio>
#include <memory>

namespace grafikrw2 {
namespace {

// Writes a DIB as an RGB TIFF into memory. libtiff does its file access through the callbacks
// here, which treat the client handle as a MemoryStream owned by EncodeTiff. EncodeTiff sets the
// tags, converts and writes the rows from top to bottom, then flushes and closes before it hands
// over the stream's bytes.
MemoryStream& StreamOf(thandle_t handle) { return *static_cast<MemoryStream*>(handle); }

tmsize_t ReadProc(thandle_t h, void* buf, tmsize_t size)
{
    return tmsize_t(StreamOf(h).Read(buf, std::size_t(size)));
}
tmsize_t WriteProc(thandle_t h, void* buf, tmsize_t size)
{
    return tmsize_t(StreamOf(h).Write(buf, std::size_t(size)));
}
toff_t SeekProc(thandle_t h, toff_t offset, int whence)
{
    MemoryStream& s = StreamOf(h);
    // SEEK_SET counts from 0. Moving beyond the end leaves the data alone; a later Write fills the
    // gap with zeros.
    std::uint64_t base = whence == SEEK_CUR ? s.position : whence == SEEK_END ? s.data.size() : 0;
    s.position = base + offset;
    return s.position;
}
// Nothing to close, as the stream belongs to EncodeTiff and must survive TIFFClose.
int CloseProc(thandle_t) { return 0; }
toff_t SizeProc(thandle_t h) { return StreamOf(h).data.size(); }
// Returning 0 declines memory mapping, so libtiff uses ReadProc instead.
int MapProc(thandle_t, void**, toff_t*) { return 0; }
void UnmapProc(thandle_t, void*, toff_t) { }

struct TiffCloser {
    void operator()(TIFF* tif) const { TIFFClose(tif); }
};

} // namespace

Bytes EncodeTiff(const DibImage& image)
{
    // Declared before tif because closing the handle, also after an exception, can still write to
    // it.
    MemoryStream stream;
    std::unique_ptr<TIFF, TiffCloser> tif(TIFFClientOpen("plot.tif", "w", &stream, ReadProc,
                                                         WriteProc, SeekProc, CloseProc, SizeProc,
                                                         MapProc, UnmapProc));
    if (!tif)
        throw EncodeError("TIFF-Kodierung konnte nicht beginnen");
    TIFF* t = tif.get();
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, std::uint32_t(image.width));
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, std::uint32_t(image.height));
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    // The predictor tag belongs to the LZW codec, so libtiff knows it only after the compression
    // is set.
    TIFFSetField(t, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(t, TIFFTAG_XRESOLUTION, float(DotsPerInch(image.xPelsPerMetre)));
    TIFFSetField(t, TIFFTAG_YRESOLUTION, float(DotsPerInch(image.yPelsPerMetre)));
    // The default strip size is worked out from the row size, so width, samples and bits must be
    // set by now.
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));

    std::vector<std::uint8_t> rgb(std::size_t(image.width) * 3);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* src = image.Row(y);
        // Swaps blue and red and leaves out the DIB's row padding. The buffer is refilled for each
        // row, since libtiff may apply the differencing in place.
        for (std::size_t i = 0; i < rgb.size(); i += 3) {
            rgb[i] = src[i + 2];
            rgb[i + 1] = src[i + 1];
            rgb[i + 2] = src[i];
        }
        if (TIFFWriteScanline(t, rgb.data(), std::uint32_t(y), 0) < 0)
            throw EncodeError("TIFF-Kodierung fehlgeschlagen");
    }
    // TIFFClose returns no status, so remaining data is flushed here, where a failure can still be
    // detected.
    if (!TIFFFlush(t))
        throw EncodeError("TIFF-Kodierung fehlgeschlagen");
    // Closing must come before the move, while the callbacks still have their buffer.
    tif.reset();
    return std::move(stream.data);
}

} // namespace grafikrw2
