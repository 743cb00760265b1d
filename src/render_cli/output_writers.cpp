// Output writers (see output_writers.h).
#include "render_cli/output_writers.h"

#include "grafikrw2/grafikrw2.h"
#include "output/export/save_image.h"
#include "render_cli/render_errors.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace plotwerk {

namespace {

[[noreturn]] void CannotWrite(const std::string& output, const std::string& reason)
{
    const std::string target = IsStandardOutput(output) ? "die Standardausgabe" : Quoted(output);
    throw RenderFailure("-o: " + target + " konnte nicht geschrieben werden: " + reason);
}

// The library reports a failure once, through this handler, in its own
// words (they name the file already).
void KeepMessage(std::uintptr_t, const char* message, void* context)
{
    *static_cast<std::string*>(context) = message;
}

// The library's failures go to message while this lives.
class KeptMessage {
public:
    KeptMessage() { SetDibErrorHandler(KeepMessage, &FMessage); }
    ~KeptMessage() { SetDibErrorHandler(nullptr, nullptr); }
    KeptMessage(const KeptMessage&) = delete;
    KeptMessage& operator=(const KeptMessage&) = delete;
    const std::string& Message() const { return FMessage; }

private:
    std::string FMessage;
};

void SaveDibTo(const QImage& image, const QString& path, int formatCode)
{
    const KeptMessage message;
    if (!SaveImageThroughLibrary(image, path, formatCode, 0))
        throw RenderFailure("-o: " + message.Message());
}

void WriteStandardOutput(const QByteArray& data)
{
    const char* p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, p, std::size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            CannotWrite("-", std::strerror(errno));
        }
        p += n;
        left -= n;
    }
}

} // namespace

void WriteDibFile(const QImage& image, int formatCode, const std::string& output)
{
    if (!IsStandardOutput(output))
        return SaveDibTo(image, QString::fromStdString(output), formatCode);

    // The library writes files only: the file is made in a private folder
    // and handed on whole.
    QTemporaryDir folder;
    if (!folder.isValid())
        CannotWrite(output, folder.errorString().toStdString());
    const QString path = folder.filePath(QStringLiteral("plot"));
    SaveDibTo(image, path, formatCode);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        CannotWrite(output, file.errorString().toStdString());
    WriteStandardOutput(file.readAll());
}

void WriteBytes(const QByteArray& data, const std::string& output)
{
    if (IsStandardOutput(output))
        return WriteStandardOutput(data);
    QSaveFile file(QString::fromStdString(output));
    if (!file.open(QIODevice::WriteOnly))
        CannotWrite(output, file.errorString().toStdString());
    if (file.write(data) != data.size()) {
        const std::string reason = file.errorString().toStdString();
        file.cancelWriting();
        CannotWrite(output, reason);
    }
    if (!file.commit())
        CannotWrite(output, file.errorString().toStdString());
}

} // namespace plotwerk
