// Puts a finished document into a file all at once: either every byte is on
// the disk under the file's name, or the file is exactly as it was.
#pragma once

#include <QByteArray>
#include <QString>

namespace plotwerk {

// Throws EPrinterError naming the file and the cause. A regular file (or a
// new one) is replaced only after its successor has been written and
// synced; a device or pipe, which cannot be replaced, is written straight
// through and its errors reported just the same.
void CommitFile(const QString& fileName, const QByteArray& contents);

// Throws EPrinterError when CommitFile would surely fail to create the
// file (a folder by that name, a folder that does not exist or refuses
// writing), so that a print can stop before anything is drawn.
void CheckFileCanBeWritten(const QString& fileName);

} // namespace plotwerk
