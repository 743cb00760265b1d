// The twelve file formats: one encoder per format, each turning a DIB into
// the complete bytes of a file. Encoders do no file I/O, so a failed write
// never leaves a half-encoded file behind.
#pragma once

#include "grafikrw2/dib_image.h"

namespace grafikrw2 {

Bytes EncodeBmp(const DibImage& image);     // uncompressed 24-bit BMP
Bytes EncodeBmpRle8(const DibImage& image); // BMP, 256-colour palette, RLE8
Bytes EncodeGif(const DibImage& image);
Bytes EncodeIlbm(const DibImage& image); // IFF ILBM, 8 bit planes, ByteRun1
Bytes EncodeJpeg(const DibImage& image); // JFIF
Bytes EncodePcx(const DibImage& image);  // 24-bit, three planes, RLE
Bytes EncodeTga(const DibImage& image);  // 24-bit, RLE
Bytes EncodeTiff(const DibImage& image); // RGB, LZW with predictor
Bytes EncodeJp2(const DibImage& image);  // JPEG 2000, lossless

using Encoder = Bytes (*)(const DibImage&);

// The encoder for a format code of SaveDib, or null for an unknown code.
Encoder EncoderFor(int formatCode);

} // namespace grafikrw2
