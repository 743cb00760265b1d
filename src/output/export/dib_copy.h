// Copying the off-screen bitmap into the library's DIB.
#pragma once

#include "grafikrw2/grafikrw2.h"

#include <QImage>

namespace plotwerk {

// Copies every row of bitmap into dib as 24-bit BGR, bottom-up, in one pass,
// and the bitmap's dots per metre into the header's pixels per metre, so
// that the file records the resolution the plot was drawn at. Does nothing
// for an empty record or one of another size.
void CopyToDib(const QImage& bitmap, const TDibRecord& dib);

} // namespace plotwerk
