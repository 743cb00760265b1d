// GIF with giflib. The palette comes from our own reduction (exact up to 256
// colours) rather than giflib's quantiser, which drops every channel to five
// bits even when the colours would fit.
#include "grafikrw2/encoders.h"
#include "grafikrw2/palette.h"

#include <gif_lib.h>

#include <memory>
#include <string>

namespace grafikrw2 {
namespace {

// Turns a DIB into GIF bytes held in memory. EncodeGif reduces the image to a palette and indices,
// copies the palette into a giflib colour map, then sends screen descriptor, image descriptor and
// rows in that order. giflib hands its output to Append, which finds the target vector in UserData
// and returns the full length, since giflib takes a smaller count as a write error.
int Append(GifFileType* gif, const GifByteType* data, int length)
{
    auto* out = static_cast<Bytes*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

[[noreturn]] void Fail(int code)
{
    const char* text = GifErrorString(code);
    throw EncodeError(std::string("GIF-Kodierung fehlgeschlagen: ") +
                      (text ? text : "unbekannter Fehler"));
}

struct GifCloser {
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};
struct MapFree {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

} // namespace

Bytes EncodeGif(const DibImage& image)
{
    if (image.width > 65535 || image.height > 65535)
        throw EncodeError("Das Bild ist für eine GIF-Datei zu groß");
    const IndexedImage indexed = ToIndexed(image);
    // giflib accepts only power-of-two colour maps, so the size doubles from 2 until the palette
    // fits: 5 colours give 8 entries, the last three filled with black below.
    int mapSize = 2;
    while (std::size_t(mapSize) < indexed.palette.size())
        mapSize *= 2;
    std::unique_ptr<ColorMapObject, MapFree> map(GifMakeMapObject(mapSize, nullptr));
    if (!map)
        throw EncodeError("Zu wenig Arbeitsspeicher für die GIF-Farbtabelle");
    for (int i = 0; i < mapSize; ++i) {
        const std::uint32_t c =
            std::size_t(i) < indexed.palette.size() ? indexed.palette[std::size_t(i)] : 0;
        map->Colors[i] = GifColorType{GifByteType(c >> 16), GifByteType(c >> 8), GifByteType(c)};
    }

    // Declared before gif so that it outlives the handle: closing during an exception still
    // appends to this vector.
    Bytes out;
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(EGifOpen(&out, Append, &error));
    if (!gif)
        Fail(error);
    if (EGifPutScreenDesc(gif.get(), image.width, image.height, 8, 0, map.get()) == GIF_ERROR ||
        EGifPutImageDesc(gif.get(), 0, 0, image.width, image.height, false, nullptr) == GIF_ERROR)
        Fail(gif->Error);
    for (int y = 0; y < image.height; ++y) {
        auto* row =
            const_cast<GifPixelType*>(indexed.indices.data() + std::size_t(y) * image.width);
        if (EGifPutLine(gif.get(), row, image.width) == GIF_ERROR)
            Fail(gif->Error);
    }
    // release() keeps GifCloser from closing the handle a second time. Closing writes the trailer,
    // and here its error can still be reported.
    if (EGifCloseFile(gif.release(), &error) == GIF_ERROR)
        Fail(error);
    return out;
}

} // namespace grafikrw2
