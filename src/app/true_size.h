// The diagram's true size for the window's vector outputs (SVG and PDF in
// "Als Bild speichern..." and "Diagramm kopieren"): its size in millimetres,
// or with automatic size the size on screen at the screen's resolution.
#pragma once

#include "output/print/print_diagram.h"

#include <QSize>

namespace plotwerk {

// In dots of the vector drawings (kVectorDpi).
QSize TrueSizeDots(const DiagramSize& size, QSize screenPixels, int screenDpi);

} // namespace plotwerk
