// The image's DIB is made, filled in one pass and freed however SaveDib ends.
#include "output/export/save_image.h"

#include "grafikrw2/grafikrw2.h"
#include "output/export/dib_copy.h"
#include "output/export/dib_guard.h"
#include "output/render/output_failure.h"

#include <QFile>

#include <string>

namespace plotwerk {

bool SaveImageThroughLibrary(const QImage& image, const QString& path, int formatCode,
                             std::uintptr_t window)
{
    const TDibRecord dib = newdib(image.width(), image.height(), 24, 0, 0);
    DibGuard guard(dib);
    if (!dib.BitmapInfo)
        throw EOutputFailure(EOutputFailure::TCause::Size,
                             "für das Bild mit " + std::to_string(image.width()) + " × " +
                                 std::to_string(image.height()) +
                                 " Pixeln reicht der Arbeitsspeicher nicht");
    CopyToDib(image, dib);
    return SaveDib(dib, QFile::encodeName(path).constData(), formatCode, window) != 0;
}

} // namespace plotwerk
