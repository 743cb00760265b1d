// QSaveFile does the replacing; the sync it does before the rename ignores
// errors, so the sync is done and checked here first: on a disk that
// allocates late, a full disk shows only there.
#include "file_commit.h"

#include "print_error.h"

#include "output/system_error.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <unistd.h>

namespace plotwerk {

namespace {

// The cause in the user's language: the toolkit words it as the C library
// does in English.
[[noreturn]] void Fail(const QString& fileName, const QString& cause)
{
    throw EPrinterError(QStringLiteral("Die Datei \u201E%1\u201C kann nicht geschrieben werden: %2")
                            .arg(fileName, QString::fromStdString(SystemCauseText(cause.toStdString())))
                            .toStdString());
}

QString SystemError(int error)
{
    return QString::fromStdString(SystemErrorText(error));
}

// A device node or a pipe cannot take a file's place; renaming over it,
// as QSaveFile would, would even replace the node itself.
bool IsSpecialFile(const QString& fileName)
{
    const QFileInfo info(fileName);
    return info.exists() && !info.isFile() && !info.isDir();
}

void WriteThrough(const QString& fileName, const QByteArray& contents)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        Fail(fileName, file.errorString());
    if (file.write(contents) != contents.size())
        Fail(fileName, file.errorString());
}

} // namespace

void CommitFile(const QString& fileName, const QByteArray& contents)
{
    if (IsSpecialFile(fileName)) {
        WriteThrough(fileName, contents);
        return;
    }
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        Fail(fileName, file.errorString());
    if (file.write(contents) != contents.size() || !file.flush()) {
        const QString cause = file.errorString();
        file.cancelWriting();
        Fail(fileName, cause);
    }
    if (::fsync(file.handle()) != 0) {
        const int error = errno;
        file.cancelWriting();
        Fail(fileName, SystemError(error));
    }
    if (!file.commit())
        Fail(fileName, file.errorString());
}

void CheckFileCanBeWritten(const QString& fileName)
{
    if (IsSpecialFile(fileName)) {
        if (!QFileInfo(fileName).isWritable())
            Fail(fileName, SystemError(EACCES));
        return;
    }
    // Opening creates the temporary file beside the target, which is the
    // very thing the commit needs; it is removed again unused.
    QSaveFile probe(fileName);
    if (!probe.open(QIODevice::WriteOnly))
        Fail(fileName, probe.errorString());
    probe.cancelWriting();
}

} // namespace plotwerk
