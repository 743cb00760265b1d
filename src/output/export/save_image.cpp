// The image's DIB is made, filled in one pass and freed however SaveDib ends.
#include "output/export/save_image.h"

#include "output/export/dib_copy.h"
#include "output/export/dib_guard.h"
#include "output/export/image_library.h"
#include "output/render/output_failure.h"

#include <QFile>

#include <string>

namespace plotwerk {

bool SaveImageThroughLibrary(const QImage& image, const QString& path, int formatCode,
                             std::uintptr_t window)
{
    const ImageLibrary& library = TheImageLibrary();
    const TDibRecord dib = library.newdib(image.width(), image.height(), 24, 0, 0);
    DibGuard guard(dib);
    // An empty image (nothing drawn yet) goes on as an empty record, which
    // the library reports in its own words.
    if (!dib.BitmapInfo && !image.isNull())
        throw EOutputFailure(EOutputFailure::TCause::Size,
                             "für das Bild mit " + std::to_string(image.width()) + " × " +
                                 std::to_string(image.height()) +
                                 " Pixeln reicht der Arbeitsspeicher nicht");
    CopyToDib(image, dib);
    return library.SaveDib(dib, QFile::encodeName(path).constData(), formatCode, window) != 0;
}

} // namespace plotwerk
