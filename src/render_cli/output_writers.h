// Writing the finished result: the twelve raster formats through the
// image-file library (as "Als Bild speichern..." writes them), and any
// encoded bytes to a file or to standard output. Nothing is
// written before the whole file is in memory, and an existing file is only
// ever replaced by a complete one.
#pragma once

#include <QByteArray>
#include <QImage>

#include <functional>
#include <string>

namespace plotwerk {

// "-" is standard output.
inline bool IsStandardOutput(const std::string& output) { return output == "-"; }

// The image as a 24-bit DIB, handed to SaveDib with the format code. Throws
// RenderFailure naming -o with the library's message.
void WriteDibFile(const QImage& image, int formatCode, const std::string& output);

// data to the file (through a temporary file renamed over it) or to
// standard output. Throws RenderFailure naming -o.
void WriteBytes(const QByteArray& data, const std::string& output);

// While a sink is set, WriteBytes hands files (not standard output) to it
// instead of writing them itself: the files of several documents drawn in
// one call are written while the next one is drawn. Empty: write at once.
using FileSink = std::function<void(const QByteArray& data, const std::string& output)>;
void SetFileSink(FileSink sink);

} // namespace plotwerk
