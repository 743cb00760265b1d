// The program's one whole-file writer: every finished document, image and
// drawing leaves the program through here (the image-file library through
// the same core, whole_file_core.h).
#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace plotwerk {

// A file (or standard output) that could not be written; the message names
// it and the cause, in German, ready for the error box or standard error.
class EFileWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// bytes to path, whole or not at all (see WriteWholeFile). Throws
// EFileWriteError.
void WriteFileWhole(const QString& path, const QByteArray& bytes);

// bytes to standard output, every one of them. Throws EFileWriteError.
void WriteStandardOutputWhole(const QByteArray& bytes);

// Throws EFileWriteError when path surely cannot be written (see
// ProbeWholeFile).
void CheckFileWritable(const QString& path);

} // namespace plotwerk
