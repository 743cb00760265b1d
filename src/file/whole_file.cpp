// The whole-file writer in the program's terms: Qt's strings in, one German
// message out.
#include "file/whole_file.h"

#include "file/whole_file_core.h"
#include "file/system_error.h"

#include <QFile>

#include <cstring>
#include <system_error>
#include <unistd.h>

namespace plotwerk {

namespace {

// The cause of a failed call in the user's language.
QString CauseText(int error) { return QString::fromStdString(SystemErrorText(error)); }

[[noreturn]] void FailFile(const QString& path, const std::system_error& e)
{
    throw FileWriteFailure(path.toStdString(), e.code().value());
}

} // namespace

void WriteFileWhole(const QString& path, const QByteArray& bytes)
{
    try {
        WriteWholeFile(QFile::encodeName(path).toStdString(), bytes.constData(),
                       std::size_t(bytes.size()));
    } catch (const std::system_error& e) {
        FailFile(path, e);
    }
}

void WriteStandardOutputWhole(const QByteArray& bytes)
{
    try {
        WriteAllToDescriptor(STDOUT_FILENO, bytes.constData(), std::size_t(bytes.size()));
    } catch (const std::system_error& e) {
        throw EFileWriteError(
            QStringLiteral("Die Standardausgabe konnte nicht geschrieben werden: %1")
                .arg(CauseText(e.code().value()))
                .toStdString());
    }
}

void CheckFileWritable(const QString& path)
{
    try {
        ProbeWholeFile(QFile::encodeName(path).toStdString());
    } catch (const std::system_error& e) {
        FailFile(path, e);
    }
}

} // namespace plotwerk
