// The image data of a PNG file (the payload of its IDAT chunks): every row
// with the "up" filter, as one zlib stream. The rows are compressed in
// parts of a fixed number of rows, each part on its own and the parts on
// as many threads as the machine offers; the parts' streams are joined at
// byte boundaries, and their checksums combined. The parts do not depend
// on the number of threads, so a picture always gives the same bytes.
#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace plotwerk {

// Writes row y's raw bytes to out, which has room for workBytes. Called
// from several threads at once, each with its own out.
using RowWriter = std::function<void(int y, std::uint8_t* out)>;

// The zlib stream of height (at least 1) rows of rowBytes bytes each; row
// may use workBytes (at least rowBytes) while it makes one. threads caps
// the threads (0: as many as the machine offers, up to four). Throws
// std::bad_alloc when memory runs out, also where zlib finds too little
// for its streams.
QByteArray CompressRows(int height, std::size_t rowBytes, std::size_t workBytes,
                        const RowWriter& row, unsigned threads = 0);

} // namespace plotwerk
