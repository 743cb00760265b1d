// Saving an image through the image-file library: the one way the programs
// write the library's twelve formats ("Als Bild speichern..." in the window,
// plotwerk-render's raster files).
#pragma once

#include <QImage>
#include <QString>

#include <cstdint>

namespace plotwerk {

// The image copied into a new 24-bit bottom-up DIB (with its resolution)
// and handed to SaveDib with the format code; window is what the library's
// error box belongs to (0: none). Returns false when the library failed and
// has reported it, once, through its error handler. Throws EOutputFailure
// (Size) when the memory does not hold the DIB.
bool SaveImageThroughLibrary(const QImage& image, const QString& path, int formatCode,
                             std::uintptr_t window);

} // namespace plotwerk
