// The size of the on-screen diagram in pixels, and how large an off-screen
// bitmap may become.
#pragma once

#include "formula/extended.h"
#include "settings/screen_density.h"

#include <QSize>

namespace plotwerk {

// The wanted diagram size: the scroll box's outer size less 5 pixels each
// way when automatic, else the millimetre sizes at the screen's dpi. Can be
// 0 or negative (a tiny window, a size field being typed).
QSize WantedDiagramSize(bool automatic, QSize scrollBoxOuter, Extended widthMm, Extended heightMm,
                        int dpi);

// The wanted diagram size in device pixels, the pixels of the bitmap. The
// automatic size is the scroll box less 5 logical pixels, the margin that
// keeps the window's scroll bars away, in the device pixels it covers
// (truncated); millimetre sizes are converted at the device dpi.
QSize WantedDeviceSize(bool automatic, QSize scrollBoxOuter, Extended widthMm, Extended heightMm,
                       const ScreenDensity& density);

// Largest bitmap the view asks memory for: sides up to 32767 pixels and at
// most 64 million pixels (256 MB) in all, counted in device pixels since
// they are what takes the memory.
bool BitmapSizeFits(QSize size);

} // namespace plotwerk
