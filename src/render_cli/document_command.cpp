// Plot documents in plotwerk-render. A document's settings are the start
// the command line is read over again, so that every option given counts
// exactly as it does without a document.
#include "render_cli/document_command.h"

#include "document/document_file.h"
#include "file/system_error.h"
#include "file/whole_file.h"
#include "render_cli/command_line.h"
#include "render_cli/document_options.h"
#include "render_cli/file_queue.h"
#include "render_cli/output_format.h"
#include "render_cli/output_writers.h"
#include "render_cli/render_errors.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <system_error>
#include <thread>

namespace plotwerk {

namespace {

void Report(const std::string& message)
{
    std::fprintf(stderr, "plotwerk-render: %s\n", message.c_str());
}

// A document that cannot be read; the reader's message names it already.
class OpenFailure : public RenderFailure {
public:
    using RenderFailure::RenderFailure;
};

// Throws OpenFailure. Unknown keys do not stop the drawing; note names
// them (or stays empty).
PlotDocument Open(const std::string& path, std::string& note)
{
    const DocumentRead read = ReadDocumentFile(path);
    if (!read.Document)
        throw OpenFailure(read.Error);
    if (!read.UnknownKeys.empty()) {
        std::string keys;
        for (const std::string& key : read.UnknownKeys)
            keys += (keys.empty() ? "" : ", ") + Quoted(key);
        note = Quoted(path) + ": unbekannte Schlüssel übergangen: " + keys;
    }
    return *read.Document;
}

void WriteDocument(const RenderOptions& options, const PlotDocument& start)
{
    const PlotDocument document = DocumentFromOptions(options, start, options.SizeGiven);
    try {
        if (options.Output == "-")
            WriteStandardOutputWhole(QByteArray::fromStdString(DocumentText(document)));
        else
            SaveDocumentFile(options.Output, document);
    } catch (const EFileWriteError& e) {
        throw RenderFailure(std::string("-o/--output: ") + e.what());
    }
}

// One result: the options over the document (or the window's defaults).
class Runner {
public:
    Runner(const std::vector<std::string>& args, char separator,
           const std::function<void()>& startToolkit,
           const std::function<void(const RenderOptions&)>& draw)
        : FArgs(args), FSeparator(separator), FStartToolkit(startToolkit), FDraw(draw)
    { }

    // Throws RenderFailure and UsageError.
    void Make(const PlotDocument& document, const std::string& output, const std::string& extension)
    {
        if (const std::optional<RenderOptions> options = Prepare(document, output, extension)) {
            StartToolkit();
            FDraw(*options);
        }
    }

    // The options over the document; a document to write is written here
    // and leaves nothing to draw. Throws RenderFailure and UsageError.
    std::optional<RenderOptions> Prepare(const PlotDocument& document, const std::string& output,
                                         const std::string& extension) const
    {
        RenderOptions options = ParseCommandLine(FArgs, FSeparator, OptionsFromDocument(document));
        options.Output = output;
        options.Extension = extension;
        if (extension == "plotwerk") {
            WriteDocument(options, document);
            return std::nullopt;
        }
        return options;
    }

    // Draws and writes prepared options, on any thread once the toolkit
    // runs. Throws RenderFailure.
    void Draw(const RenderOptions& options) const { FDraw(options); }

    // Once, on the thread that runs the command, before any drawing.
    void StartToolkit()
    {
        if (!FToolkitStarted) {
            FStartToolkit();
            FToolkitStarted = true;
        }
    }

private:
    const std::vector<std::string>& FArgs;
    char FSeparator;
    const std::function<void()>& FStartToolkit;
    const std::function<void(const RenderOptions&)>& FDraw;
    bool FToolkitStarted = false;
};

// What became of one document of --outdir: the lines to report, in order.
struct Outcome {
    std::vector<std::string> Messages;
    bool Failed = false;
};

// Runs step, turning what it throws into the outcome's failure.
template <typename Step>
void Attempt(Outcome& outcome, const std::string& path, const Step& step)
{
    const auto fail = [&](std::string message) {
        outcome.Messages.push_back(std::move(message));
        outcome.Failed = true;
    };
    try {
        step();
    } catch (const OpenFailure& e) {
        fail(e.what());
    } catch (const std::bad_alloc&) {
        fail(Quoted(path) + ": für dieses Diagramm reicht der Arbeitsspeicher nicht");
    } catch (const std::exception& e) {
        fail(Quoted(path) + ": " + e.what());
    }
}

// The documents are drawn on up to four threads at once: a document's
// drawing shares nothing with another's. The image-file library's twelve
// formats report through one handler of the process, so they go one by
// one.
unsigned DrawingThreads(const std::string& extension, std::size_t documents)
{
    const std::optional<OutputFormat> format = OutputFormatFor(extension);
    if (format && format->Kind == OutputKind::Dib)
        return 1;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return unsigned(std::min<std::size_t>({cores, 4, documents}));
}

// --outdir: each document into the folder, under its own name with the
// format's extension; a failure is reported by the document's name and the
// others are still made. The reports come in the order of the documents,
// those of files that could not be written at the end.
int RunOutDir(const RenderOptions& options, Runner& runner)
{
    std::error_code error;
    std::filesystem::create_directories(options.OutDir, error);
    if (error) {
        Report("--outdir: der Ordner " + Quoted(options.OutDir) +
               " kann nicht angelegt werden: " + SystemErrorText(error.value()));
        return kExitFailure;
    }
    const std::vector<std::string>& documents = options.Documents;
    std::vector<std::string> outputs(documents.size());
    std::vector<Outcome> outcomes(documents.size());
    std::map<std::string, std::string> documentOf;
    for (std::size_t i = 0; i < documents.size(); ++i) {
        const std::string stem = std::filesystem::path(documents[i]).stem().string();
        const std::string output =
            (std::filesystem::path(options.OutDir) / (stem + "." + options.Extension)).string();
        if (documentOf.emplace(output, documents[i]).second)
            outputs[i] = output;
        else
            outcomes[i] = {{Quoted(documents[i]) + ": " + Quoted(output) +
                            " stammt schon von einem anderen Dokument dieses Aufrufs"},
                           true};
    }

    // Reading and the command line over each document here, one by one;
    // only the drawings run side by side.
    const Runner& prepare = runner;
    std::vector<std::optional<RenderOptions>> drawings(documents.size());
    for (std::size_t i = 0; i < documents.size(); ++i)
        if (!outputs[i].empty())
            Attempt(outcomes[i], documents[i], [&] {
                std::string note;
                const PlotDocument document = Open(documents[i], note);
                if (!note.empty())
                    outcomes[i].Messages.push_back(note);
                drawings[i] = prepare.Prepare(document, outputs[i], options.Extension);
            });

    FileQueue queue;
    SetFileSink([&](const QByteArray& data, const std::string& output) {
        queue.Add(documentOf.at(output), output, data);
    });
    const struct SinkReset {
        ~SinkReset() { SetFileSink({}); }
    } reset;
    if (std::any_of(drawings.begin(), drawings.end(), [](const auto& d) { return d.has_value(); }))
        runner.StartToolkit();
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < documents.size(); i = next++)
            if (drawings[i])
                Attempt(outcomes[i], documents[i], [&] { prepare.Draw(*drawings[i]); });
    };
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < DrawingThreads(options.Extension, documents.size()); ++t)
        helpers.emplace_back(work);
    work();
    for (std::thread& helper : helpers)
        helper.join();

    bool failed = false;
    for (const Outcome& outcome : outcomes) {
        for (const std::string& message : outcome.Messages)
            Report(message);
        failed = failed || outcome.Failed;
    }
    for (const std::string& message : queue.Finish()) {
        Report(message);
        failed = true;
    }
    return failed ? kExitFailure : 0;
}

} // namespace

bool UsesDocuments(const RenderOptions& options)
{
    return !options.Documents.empty() || options.Extension == "plotwerk";
}

int RunDocumentCommand(const RenderOptions& options, const std::vector<std::string>& args,
                       char separator, const std::function<void()>& startToolkit,
                       const std::function<void(const RenderOptions&)>& draw)
{
    Runner runner(args, separator, startToolkit, draw);
    try {
        if (!options.OutDir.empty())
            return RunOutDir(options, runner);
        std::string note;
        const PlotDocument document =
            options.Documents.empty() ? PlotDocument{} : Open(options.Documents.front(), note);
        if (!note.empty())
            Report(note);
        runner.Make(document, options.Output, options.Extension);
    } catch (const UsageError& e) {
        Report(e.what());
        return kExitUsage;
    } catch (const RenderFailure& e) {
        Report(e.what());
        return kExitFailure;
    } catch (const std::bad_alloc&) {
        Report("--size: für dieses Diagramm reicht der Arbeitsspeicher nicht");
        return kExitFailure;
    }
    return 0;
}

} // namespace plotwerk
