// JFIF (".jpg", ".jif") with libjpeg-turbo: quality 90 without chroma
// subsampling, since plots are thin coloured lines on flat ground.
#include "grafikrw2/encoders.h"

#include <cstdio>
#include <csetjmp>
#include <cstdlib>

#include <jpeglib.h>

namespace grafikrw2 {
namespace {

// Compresses a DIB to JPEG in memory. EncodeJpeg owns the output buffer and the error record, and
// Compress does all the libjpeg work on them. A libjpeg failure reaches OnError, which stores the
// text and jumps back into Compress; that returns false, and EncodeJpeg frees the buffer before it
// throws.
constexpr int kQuality = 90;

struct ErrorManager {
    // Must stay the first member: OnError casts libjpeg's pointer to it back to ErrorManager.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr info)
{
    auto* err = reinterpret_cast<ErrorManager*>(info->err);
    info->err->format_message(info, err->message);
    // error_exit must not return to libjpeg, and the default handler would end the process.
    std::longjmp(err->jump, 1);
}

// No C++ objects live in this frame, so the jump out of libjpeg skips no
// destructor.
bool Compress(const DibImage& image, unsigned char** buffer, unsigned long* size, ErrorManager& err)
{
    jpeg_compress_struct info;
    info.err = jpeg_std_error(&err.base);
    err.base.error_exit = OnError;
    // Returns 0 when first called and 1 after a jump from OnError. It has to be armed before
    // jpeg_create_compress, which can already fail.
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, buffer, size);
    info.image_width = JDIMENSION(image.width);
    info.image_height = JDIMENSION(image.height);
    info.input_components = 3;
    // Lets libjpeg-turbo read DIB rows as they are. It must be set before jpeg_set_defaults, which
    // derives the file's colour space from it.
    info.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, kQuality, TRUE);
    // Overrides the defaults, which halve the chroma resolution, so this has to follow
    // jpeg_set_defaults.
    for (int c = 0; c < 3; ++c)
        info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    info.density_unit = 1; // dots per inch
    info.X_density = UINT16(WholeDotsPerInch(image.xPelsPerMetre));
    info.Y_density = UINT16(WholeDotsPerInch(image.yPelsPerMetre));
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline, which ends the loop.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(image.Row(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

Bytes EncodeJpeg(const DibImage& image)
{
    if (image.width > JPEG_MAX_DIMENSION || image.height > JPEG_MAX_DIMENSION)
        throw EncodeError("Das Bild ist für eine JPEG-Datei zu groß");
    // Starting from null makes libjpeg allocate the buffer with malloc, hence std::free below.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    ErrorManager err{};
    const bool ok = Compress(image, &buffer, &size, err);
    Bytes out;
    if (ok)
        out.assign(buffer, buffer + size);
    std::free(buffer);
    if (!ok)
        throw EncodeError(std::string("JPEG-Kodierung fehlgeschlagen: ") + err.message);
    return out;
}

} // namespace grafikrw2
