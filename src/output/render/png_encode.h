// The plot's pixels as a PNG file in memory, its resolution recorded
// (pHYs): what plotwerk-render writes for .png and what "Diagramm kopieren"
// puts on the clipboard.
#pragma once

#include <QByteArray>
#include <QImage>

namespace plotwerk {

// Throws EOutputFailure (Drawing) when the image cannot be encoded.
QByteArray EncodePng(const QImage& image);

} // namespace plotwerk
