// Output writers (see output_writers.h).
#include "render_cli/output_writers.h"

#include "grafikrw2/grafikrw2.h"
#include "output/export/dib_copy.h"
#include "output/export/dib_guard.h"
#include "output/file/whole_file.h"
#include "render_cli/render_errors.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>

namespace plotwerk {

namespace {

// The one whole-file writer's message, as the failure of -o.
template <typename Step>
void AsOutputStep(const Step& step)
{
    try {
        step();
    } catch (const EFileWriteError& e) {
        throw RenderFailure(std::string("-o: ") + e.what());
    }
}

// The library reports a failure once, through this handler, in its own
// words (they name the file already).
void KeepMessage(std::uintptr_t, const char* message, void* context)
{
    *static_cast<std::string*>(context) = message;
}

void SaveDibTo(const TDibRecord& dib, const QString& path, int formatCode)
{
    std::string message;
    SetDibErrorHandler(KeepMessage, &message);
    const int32_t saved = SaveDib(dib, QFile::encodeName(path).constData(), formatCode, 0);
    SetDibErrorHandler(nullptr, nullptr);
    if (!saved)
        throw RenderFailure("-o: " + message);
}

} // namespace

void WriteDibFile(const QImage& image, int formatCode, const std::string& output)
{
    const TDibRecord dib = newdib(image.width(), image.height(), 24, 0, 0);
    DibGuard guard(dib);
    if (!dib.BitmapInfo)
        throw RenderFailure("--size: für das Bild mit " + std::to_string(image.width()) + " × " +
                            std::to_string(image.height()) +
                            " Pixeln reicht der Arbeitsspeicher nicht");
    CopyToDib(image, dib);
    if (!IsStandardOutput(output))
        return SaveDibTo(dib, QString::fromStdString(output), formatCode);

    // The library writes files only: the file is made in a private folder
    // and handed on whole.
    QTemporaryDir folder;
    if (!folder.isValid())
        throw RenderFailure("-o: die Zwischendatei l\u00E4sst sich nicht anlegen: " + folder.errorString().toStdString());
    const QString path = folder.filePath(QStringLiteral("plot"));
    SaveDibTo(dib, path, formatCode);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw RenderFailure("-o: die Zwischendatei ist nicht lesbar: " + file.errorString().toStdString());
    WriteBytes(file.readAll(), output);
}

QByteArray EncodePng(const QImage& image)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        throw RenderFailure("-o: das PNG-Bild ließ sich nicht erzeugen: " +
                            writer.errorString().toStdString());
    return buffer.data();
}

void WriteBytes(const QByteArray& data, const std::string& output)
{
    AsOutputStep([&] {
        if (IsStandardOutput(output))
            WriteStandardOutputWhole(data);
        else
            WriteFileWhole(QString::fromStdString(output), data);
    });
}

} // namespace plotwerk
