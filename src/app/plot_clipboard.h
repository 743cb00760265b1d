// "Diagramm kopieren": the plot on the clipboard in three forms at once, so
// that a word processor pastes the picture and an editor that takes SVG the
// vector drawing.
#pragma once

#include <QByteArray>

class QMimeData;

namespace plotwerk {

inline constexpr const char* kPngMime = "image/png";
inline constexpr const char* kSvgMime = "image/svg+xml";
inline constexpr const char* kPdfMime = "application/pdf";

// The clipboard's data: the screen bitmap as PNG, the drawing as SVG and PDF.
QMimeData* PlotMimeData(const QByteArray& png, const QByteArray& svg, const QByteArray& pdf);

} // namespace plotwerk
