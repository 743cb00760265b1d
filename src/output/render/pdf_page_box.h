// The PDF's page box cut to the diagram's exact size. Qt's PDF writer sizes
// pages in whole points, which would make a 150 mm diagram 149.93 mm wide
// on paper; the page is therefore written a little larger and its box then
// set to the exact size, anchored at the top-left corner where the drawing
// begins.
#pragma once

#include <QByteArray>
#include <QSizeF>

namespace plotwerk {

// pdf as QPdfWriter wrote it, one page of whole points at least as large as
// `points`. Returns it with that page's MediaBox [0 0 W H] replaced by
// [0 H-h w H] for the exact size w × h, padded to the same length so that
// no byte offset moves. Returns pdf unchanged when it holds no such box or
// more than one.
QByteArray WithPageBox(const QByteArray& pdf, QSizeF points);

} // namespace plotwerk
