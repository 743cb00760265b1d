// The save dialog's filter and the table from format codes to encoders; both
// follow the same order, which is what the program relies on.
#include "grafikrw2/encoders.h"
#include "grafikrw2/grafikrw2.h"

extern "C" const char* GetDIBSaveFilter(void)
{
    return "Windows-Bitmap (*.bmp)|*.bmp|"
           "Geräteunabhängige Bitmap (*.dib)|*.dib|"
           "CompuServe GIF (*.gif)|*.gif|"
           "Amiga IFF/ILBM (*.iff)|*.iff|"
           "JPEG im JFIF-Format (*.jif)|*.jif|"
           "JPEG-Bild (*.jpg)|*.jpg|"
           "Amiga Interleaved Bitmap (*.lbm)|*.lbm|"
           "ZSoft Paintbrush (*.pcx)|*.pcx|"
           "Lauflängenkodierte Bitmap (*.rle)|*.rle|"
           "Truevision Targa (*.tga)|*.tga|"
           "TIFF-Bild (*.tif)|*.tif|"
           "JPEG 2000 (*.jp2)|*.jp2";
}

namespace grafikrw2 {

Encoder EncoderFor(int formatCode)
{
    static constexpr Encoder kEncoders[] = {EncodeBmp,     EncodeBmp,  EncodeGif,  EncodeIlbm,
                                            EncodeJpeg,    EncodeJpeg, EncodeIlbm, EncodePcx,
                                            EncodeBmpRle8, EncodeTga,  EncodeTiff, EncodeJp2};
    if (formatCode < DIB_FORMAT_BMP || formatCode > DIB_FORMAT_JP2)
        return nullptr;
    return kEncoders[formatCode - DIB_FORMAT_BMP];
}

} // namespace grafikrw2
