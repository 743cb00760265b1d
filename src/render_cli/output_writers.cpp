// Writes the drawn plot in each output format.
#include "render_cli/output_writers.h"

#include "output/export/image_library.h"
#include "output/export/save_image.h"
#include "file/whole_file.h"
#include "file/system_error.h"
#include "render_cli/render_errors.h"

#include <QDir>
#include <QFile>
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

// The library's failures go to message while this lives.
class KeptMessage {
public:
    KeptMessage() { TheImageLibrary().SetDibErrorHandler(KeepMessage, &FMessage); }
    ~KeptMessage() { TheImageLibrary().SetDibErrorHandler(nullptr, nullptr); }
    KeptMessage(const KeptMessage&) = delete;
    KeptMessage& operator=(const KeptMessage&) = delete;
    const std::string& Message() const { return FMessage; }

private:
    std::string FMessage;
};

FileSink& Sink()
{
    static FileSink sink;
    return sink;
}

void SaveDibTo(const QImage& image, const QString& path, int formatCode)
{
    const KeptMessage message;
    if (!SaveImageThroughLibrary(image, path, formatCode, 0))
        throw RenderFailure("-o: " + message.Message());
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
        throw RenderFailure("-o: die Zwischendatei l\u00E4sst sich nicht anlegen: " +
                            SystemCauseText(folder.errorString().toStdString()));
    const QString path = folder.filePath(QStringLiteral("plot"));
    SaveDibTo(image, path, formatCode);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw RenderFailure("-o: die Zwischendatei ist nicht lesbar: " +
                            SystemCauseText(file.errorString().toStdString()));
    WriteBytes(file.readAll(), output);
}

void SetFileSink(FileSink sink) { Sink() = std::move(sink); }

void WriteBytes(const QByteArray& data, const std::string& output)
{
    if (Sink() && !IsStandardOutput(output))
        return Sink()(data, output);
    AsOutputStep([&] {
        if (IsStandardOutput(output))
            WriteStandardOutputWhole(data);
        else
            WriteFileWhole(QString::fromStdString(output), data);
    });
}

} // namespace plotwerk
