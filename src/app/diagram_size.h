// The size of the on-screen diagram in pixels, and how large an off-screen
// bitmap may become.
#pragma once

#include "formula/extended.h"

#include <QSize>

namespace plotwerk {

// The wanted diagram size: the scroll box's outer size less 5 pixels each
// way when automatic, else the millimetre sizes at the screen's dpi. Can be
// 0 or negative (a tiny window, a size field being typed).
QSize WantedDiagramSize(bool automatic, QSize scrollBoxOuter, Extended widthMm, Extended heightMm,
                        int dpi);

// Largest bitmap the view asks memory for: sides up to 32767 pixels and at
// most 64 million pixels (256 MB) in all.
bool BitmapSizeFits(QSize size);

} // namespace plotwerk
