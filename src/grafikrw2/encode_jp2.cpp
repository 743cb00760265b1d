// JPEG 2000 (JP2 file format) with OpenJPEG, lossless: the reversible 5/3
// wavelet with the reversible colour transform keeps plot lines exact.
#include "grafikrw2/encoders.h"
#include "grafikrw2/memory_stream.h"

#include <openjpeg.h>

#include <algorithm>

#include <cstdio>
#include <memory>
#include <string>
#include <thread>

namespace grafikrw2 {
namespace {

// Encodes a DIB as a JP2 file in memory. EncodeJp2 copies the pixels into three component planes,
// sets up the codec and lets OpenJPEG write through the callbacks below, which act on a
// MemoryStream passed as user data. The first error text is collected by KeepMessage and ends up
// in the thrown exception. Once the stream is finished, AddCaptureResolution patches the header
// box in the completed bytes.
MemoryStream& StreamOf(void* data) { return *static_cast<MemoryStream*>(data); }

OPJ_SIZE_T WriteProc(void* buffer, OPJ_SIZE_T size, void* data)
{
    return StreamOf(data).Write(buffer, size);
}
// Moves relative to the current position, backwards too, as the sum is formed in signed
// arithmetic. Skipping past the end grows the data with zeros, so the gap exists even if nothing
// is written there.
OPJ_OFF_T SkipProc(OPJ_OFF_T offset, void* data)
{
    MemoryStream& s = StreamOf(data);
    s.position = std::uint64_t(OPJ_OFF_T(s.position) + offset);
    if (s.position > s.data.size())
        s.data.resize(std::size_t(s.position));
    return offset;
}
// OpenJPEG seeks back to fill in the code stream box's length once it is known, so positions
// inside written data must work as well as ones beyond it.
OPJ_BOOL SeekProc(OPJ_OFF_T offset, void* data)
{
    MemoryStream& s = StreamOf(data);
    s.position = std::uint64_t(offset);
    if (s.position > s.data.size())
        s.data.resize(std::size_t(s.position));
    return OPJ_TRUE;
}

void KeepMessage(const char* message, void* data)
{
    auto* text = static_cast<std::string*>(data);
    // Later messages are dropped, since the first one is usually nearest the cause.
    if (text->empty())
        *text = message;
}

struct ImageFree {
    void operator()(opj_image_t* image) const { opj_image_destroy(image); }
};
struct CodecFree {
    void operator()(opj_codec_t* codec) const { opj_destroy_codec(codec); }
};
struct StreamFree {
    void operator()(opj_stream_t* stream) const { opj_stream_destroy(stream); }
};

// One resolution of a resc box: pixels per metre as N / D x 10^E with
// 16-bit N and D.
void PutResolution(Bytes& out, std::int32_t pelsPerMetre, std::uint8_t& exponent)
{
    std::uint32_t n = std::uint32_t(pelsPerMetre);
    exponent = 0;
    // Scales down by ten, rounding, until the value fits 16 bits: 70000 becomes 7000 with exponent
    // 1, while 11811 (300 dpi) stays exact with exponent 0.
    while (n > 0xFFFF) {
        n = (n + 5) / 10;
        ++exponent;
    }
    PutBe16(out, n);
    PutBe16(out, 1);
}

// OpenJPEG writes no resolution, so the capture resolution ('res ' box
// holding a 'resc' box) goes at the end of the JP2 header box. Boxes carry
// their own lengths and the code stream no file offsets, so growing the
// header box moves nothing that points into the file.
void AddCaptureResolution(Bytes& file, const DibImage& image)
{
    // Without a positive resolution on both axes the file simply carries none.
    if (image.xPelsPerMetre <= 0 || image.yPelsPerMetre <= 0)
        return;
    Bytes res;
    // The outer box is 26 bytes: two 8-byte box headers and 10 bytes of content, made of two
    // 4-byte fractions and two exponent bytes.
    PutBe32(res, 8 + 8 + 10);
    res.insert(res.end(), {'r', 'e', 's', ' '});
    PutBe32(res, 8 + 10);
    res.insert(res.end(), {'r', 'e', 's', 'c'});
    std::uint8_t verticalExponent = 0, horizontalExponent = 0;
    // The box wants vertical before horizontal, and both fractions before both exponents, which is
    // why the exponents are kept back until the end.
    PutResolution(res, image.yPelsPerMetre, verticalExponent);
    PutResolution(res, image.xPelsPerMetre, horizontalExponent);
    res.push_back(verticalExponent);
    res.push_back(horizontalExponent);

    std::size_t at = 0;
    // Walks the top-level boxes by their big-endian lengths; at least a full 8-byte header must
    // remain before one is read.
    while (at + 8 <= file.size()) {
        const std::uint32_t length = std::uint32_t(file[at]) << 24 |
                                     std::uint32_t(file[at + 1]) << 16 |
                                     std::uint32_t(file[at + 2]) << 8 | file[at + 3];
        if (length < 8 || at + length > file.size())
            return; // extended or open-ended: leave as written
        if (std::equal(file.begin() + std::ptrdiff_t(at + 4), file.begin() + std::ptrdiff_t(at + 8),
                       "jp2h")) {
            const std::uint32_t grown = length + std::uint32_t(res.size());
            // The new box goes just behind the last byte of the header box, whose length is then
            // rewritten to include it: 45 bytes grow to 71.
            file.insert(file.begin() + std::ptrdiff_t(at + length), res.begin(), res.end());
            file[at] = std::uint8_t(grown >> 24);
            file[at + 1] = std::uint8_t(grown >> 16);
            file[at + 2] = std::uint8_t(grown >> 8);
            file[at + 3] = std::uint8_t(grown);
            return;
        }
        at += length;
    }
}

} // namespace

Bytes EncodeJp2(const DibImage& image)
{
    opj_image_cmptparm_t component[3] = {};
    for (auto& c : component) {
        c.dx = c.dy = 1;
        c.w = OPJ_UINT32(image.width);
        c.h = OPJ_UINT32(image.height);
        c.prec = 8;
        c.sgnd = 0;
    }
    std::unique_ptr<opj_image_t, ImageFree> jp2(opj_image_create(3, component, OPJ_CLRSPC_SRGB));
    if (!jp2)
        throw EncodeError("Zu wenig Arbeitsspeicher für das JPEG-2000-Bild");
    // opj_image_create sizes the components but leaves the image area unset, so it is filled in
    // here.
    jp2->x0 = jp2->y0 = 0;
    jp2->x1 = OPJ_UINT32(image.width);
    jp2->y1 = OPJ_UINT32(image.height);
    OPJ_INT32* planes[3] = {jp2->comps[0].data, jp2->comps[1].data, jp2->comps[2].data};
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* src = image.Row(y);
        const std::size_t base = std::size_t(y) * image.width;
        for (int x = 0; x < image.width; ++x, src += 3) {
            // DIB pixels are stored blue, green, red, while the components are ordered red, green,
            // blue. The planes have no row padding, hence width rather than stride in base.
            planes[0][base + x] = src[2];
            planes[1][base + x] = src[1];
            planes[2][base + x] = src[0];
        }
    }

    opj_cparameters_t parameters;
    opj_set_default_encoder_parameters(&parameters);
    parameters.tcp_numlayers = 1;
    parameters.tcp_rates[0] = 0; // lossless
    parameters.cp_disto_alloc = 1;
    parameters.irreversible = 0;
    // The colour transform needs three components of equal size and precision, as set up above.
    parameters.tcp_mct = 1;
    const int smaller = std::min(image.width, image.height);
    // Each further resolution halves the image, so the count is lowered until the shorter side can
    // bear it: from the default 6, a side of 10 ends at 4, as 32 and 16 exceed it and 8 does not.
    while (parameters.numresolution > 1 && (1 << (parameters.numresolution - 1)) > smaller)
        --parameters.numresolution;

    std::string error;
    std::unique_ptr<opj_codec_t, CodecFree> codec(opj_create_compress(OPJ_CODEC_JP2));
    if (!codec)
        throw EncodeError("JPEG-2000-Kodierung konnte nicht beginnen");
    // Installed before the setup so that a rejected parameter already leaves its text in error.
    opj_set_error_handler(codec.get(), KeepMessage, &error);
    if (!opj_setup_encoder(codec.get(), &parameters, jp2.get()))
        throw EncodeError("JPEG-2000-Kodierung konnte nicht beginnen: " + error);
    // Block coding dominates; OpenJPEG spreads it over the cores and joins
    // its workers before opj_encode returns, so the call stays synchronous.
    opj_codec_set_threads(codec.get(), int(std::max(1u, std::thread::hardware_concurrency())));

    // Declared before stream, so the callbacks' target outlives the OpenJPEG object that points to
    // it. The null free function below leaves ownership here.
    MemoryStream memory;
    std::unique_ptr<opj_stream_t, StreamFree> stream(opj_stream_create(1 << 20, OPJ_FALSE));
    if (!stream)
        throw EncodeError("Zu wenig Arbeitsspeicher für die JPEG-2000-Kodierung");
    opj_stream_set_user_data(stream.get(), &memory, nullptr);
    opj_stream_set_write_function(stream.get(), WriteProc);
    opj_stream_set_skip_function(stream.get(), SkipProc);
    opj_stream_set_seek_function(stream.get(), SeekProc);
    // The three calls must run in this order, and the first failure skips the rest.
    if (!opj_start_compress(codec.get(), jp2.get(), stream.get()) ||
        !opj_encode(codec.get(), stream.get()) || !opj_end_compress(codec.get(), stream.get()))
        throw EncodeError("JPEG-2000-Kodierung fehlgeschlagen: " + error);
    // Releases the stream's pointer to memory before its bytes are changed and moved out.
    stream.reset();
    AddCaptureResolution(memory.data, image);
    return std::move(memory.data);
}

} // namespace grafikrw2
