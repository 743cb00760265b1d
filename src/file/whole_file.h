// The program's one whole-file writer: every finished document, image and
// drawing leaves the program through here (the image-file library through
// the same core, whole_file_core.h).
#pragma once

#include "file/file_write_error.h"

#include <QByteArray>
#include <QString>

namespace plotwerk {

// bytes to path, whole or not at all (see WriteWholeFile). Throws
// EFileWriteError.
void WriteFileWhole(const QString& path, const QByteArray& bytes);

// bytes to standard output, every one of them. Throws EFileWriteError.
void WriteStandardOutputWhole(const QByteArray& bytes);

// Throws EFileWriteError when path surely cannot be written (see
// ProbeWholeFile).
void CheckFileWritable(const QString& path);

} // namespace plotwerk
