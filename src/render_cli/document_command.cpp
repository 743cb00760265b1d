// Plot documents in plotwerk-render. A document's settings are the start
// the command line is read over again, so that every option given counts
// exactly as it does without a document.
#include "render_cli/document_command.h"

#include "document/document_file.h"
#include "file/system_error.h"
#include "file/whole_file.h"
#include "render_cli/command_line.h"
#include "render_cli/document_options.h"
#include "render_cli/render_errors.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <system_error>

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

// Throws OpenFailure; unknown keys are named but do not stop the drawing.
PlotDocument Open(const std::string& path)
{
    const DocumentRead read = ReadDocumentFile(path);
    if (!read.Document)
        throw OpenFailure(read.Error);
    if (!read.UnknownKeys.empty()) {
        std::string keys;
        for (const std::string& key : read.UnknownKeys)
            keys += (keys.empty() ? "" : ", ") + Quoted(key);
        Report(Quoted(path) + ": unbekannte Schlüssel übergangen: " + keys);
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
    Runner(const std::vector<std::string>& args, char localeSeparator,
           const std::function<void()>& startToolkit,
           const std::function<void(const RenderOptions&)>& draw)
        : FArgs(args), FSeparator(localeSeparator), FStartToolkit(startToolkit), FDraw(draw)
    { }

    // Throws RenderFailure and UsageError.
    void Make(const PlotDocument& document, const std::string& output, const std::string& extension)
    {
        RenderOptions options = ParseCommandLine(FArgs, FSeparator, OptionsFromDocument(document));
        options.Output = output;
        options.Extension = extension;
        if (extension == "plotwerk")
            return WriteDocument(options, document);
        if (!FToolkitStarted) {
            FStartToolkit();
            FToolkitStarted = true;
        }
        FDraw(options);
    }

private:
    const std::vector<std::string>& FArgs;
    char FSeparator;
    const std::function<void()>& FStartToolkit;
    const std::function<void(const RenderOptions&)>& FDraw;
    bool FToolkitStarted = false;
};

// --outdir: each document into the folder, under its own name with the
// format's extension; a failure is reported and the next one still made.
int RunOutDir(const RenderOptions& options, Runner& runner)
{
    std::error_code error;
    std::filesystem::create_directories(options.OutDir, error);
    if (error) {
        Report("--outdir: der Ordner " + Quoted(options.OutDir) +
               " kann nicht angelegt werden: " + SystemErrorText(error.value()));
        return kExitFailure;
    }
    bool failed = false;
    std::set<std::string> written;
    for (const std::string& path : options.Documents) {
        const std::string stem = std::filesystem::path(path).stem().string();
        const std::string output =
            (std::filesystem::path(options.OutDir) / (stem + "." + options.Extension)).string();
        try {
            if (!written.insert(output).second)
                throw RenderFailure(Quoted(output) + " stammt schon von einem anderen Dokument "
                                                     "dieses Aufrufs");
            runner.Make(Open(path), output, options.Extension);
        } catch (const OpenFailure& e) {
            Report(e.what());
            failed = true;
        } catch (const RenderFailure& e) {
            Report(Quoted(path) + ": " + e.what());
            failed = true;
        } catch (const std::bad_alloc&) {
            Report(Quoted(path) + ": für dieses Diagramm reicht der Arbeitsspeicher nicht");
            failed = true;
        }
    }
    return failed ? kExitFailure : 0;
}

} // namespace

bool UsesDocuments(const RenderOptions& options)
{
    return !options.Documents.empty() || options.Extension == "plotwerk";
}

int RunDocumentCommand(const RenderOptions& options, const std::vector<std::string>& args,
                       char localeSeparator, const std::function<void()>& startToolkit,
                       const std::function<void(const RenderOptions&)>& draw)
{
    Runner runner(args, localeSeparator, startToolkit, draw);
    try {
        if (!options.OutDir.empty())
            return RunOutDir(options, runner);
        const PlotDocument document =
            options.Documents.empty() ? PlotDocument{} : Open(options.Documents.front());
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
