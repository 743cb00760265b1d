// The command: usage errors before anything is
// drawn, then formulas and size, then the drawing in memory, and only then
// the file.
#include "render_cli/render_command.h"

#include "formula/decimal_separator.h"
#include "formula/formula_engine.h"
#include "formula/math_errors.h"
#include "output/render/output_failure.h"
#include "output/render/png_encode.h"
#include "output/render/render_to_image.h"
#include "output/render/vector_render.h"
#include "file/whole_file.h"
#include "plot/millimetres.h"
#include "render_cli/analysis_drawing.h"
#include "render_cli/analysis_output.h"
#include "render_cli/command_line.h"
#include "render_cli/diagram_extent.h"
#include "render_cli/document_command.h"
#include "render_cli/help_text.h"
#include "render_cli/output_format.h"
#include "render_cli/output_writers.h"
#include "render_cli/render_checks.h"
#include "render_cli/render_errors.h"

#include <cstdio>
#include <new>

namespace plotwerk {

namespace {

// The text goes in as an argument to %s, so a percent sign in a quoted formula or path prints as
// it stands. The program name stands only before the first line; a formula fault brings two more.
void Report(const std::string& message)
{
    std::fprintf(stderr, "plotwerk-render: %s\n", message.c_str());
}

// Help and version go out like a plot to "-o -": all of it, or exit 1.
int Print(const std::string& text)
{
    try {
        WriteStandardOutputWhole(QByteArray::fromStdString(text));
    } catch (const EFileWriteError& e) {
        Report(e.what());
        return kExitFailure;
    }
    return 0;
}

// Throws RenderFailure for what it can explain by an option; the caller turns that into an exit
// status. options.Extension must name a known format, because the lookup's result is dereferenced
// untested.
void Render(const RenderOptions& options)
{
    const OutputFormat format = *OutputFormatFor(options.Extension);
    TFormulaEngine engine;
    // Runs before the format is looked at, so a faulty formula also stops an analysis output.
    CheckFormulas(options.Settings, engine);
    // Leaves before the size check and outside the try below, so neither the diagram's size nor
    // the range message plays a part here.
    if (IsAnalysis(format.Kind))
        return WriteBytes(AnalysisDocument(options, format.Kind), options.Output);
    CheckDiagramFits(options.Size, options.Dpi, IsVector(format.Kind));
    // The same margin at two resolutions: raster images count it in pixels at the asked dpi,
    // vector drawings in dots at kVectorDpi.
    const int rasterMargin = MillimetresToPixels(options.MarginMm, options.Dpi);
    const int vectorMargin = MillimetresToPixels(options.MarginMm, kVectorDpi);
    try {
        const PlotSettings settings = DrawnSettings(options);
        // Each drawing case finishes its image or bytes as an argument of the writer, so an error
        // while drawing leaves the output untouched.
        switch (format.Kind) {
        case OutputKind::Dib:
            return WriteDibFile(RenderToImage(settings, engine,
                                              RasterPixels(options.Size, options.Dpi), options.Dpi,
                                              rasterMargin),
                                format.DibCode, options.Output);
        case OutputKind::Png:
            return WriteBytes(
                EncodePng(RenderToImage(settings, engine, RasterPixels(options.Size, options.Dpi),
                                        options.Dpi, rasterMargin)),
                options.Output);
        case OutputKind::Svg:
            return WriteBytes(RenderSvg(settings, engine, VectorDots(options.Size), vectorMargin),
                              options.Output);
        case OutputKind::Pdf:
            return WriteBytes(RenderPdf(settings, engine, VectorDots(options.Size), vectorMargin),
                              options.Output);
        case OutputKind::Document: // written by RunDocumentCommand, never drawn
            return;
        // Analysis kinds have returned above; they are listed only to complete the switch.
        case OutputKind::Json:
        case OutputKind::Csv: break;
        }
    } catch (const EMathError& e) {
        // Judges the range from options, since the drawn settings are out of scope in the handler.
        throw RenderFailure(RangeFailureMessage(options.Settings, e.what()));
    } catch (const EOutputFailure& e) {
        // The image or page of the asked size is what could not be made.
        const bool size = e.Cause == EOutputFailure::TCause::Size;
        // The std::string is needed: two plain character pointers cannot be added.
        throw RenderFailure((size ? "--size: " : "") + std::string(e.what()));
    }
}

} // namespace

int RunRenderCommand(const std::vector<std::string>& args, char separator,
                     const std::function<void()>& startToolkit)
{
    RenderOptions options;
    try {
        options = ParseCommandLine(args, separator);
    } catch (const UsageError& e) {
        Report(e.what());
        return kExitUsage;
    }
    // Help wins when both are asked for.
    if (options.Help)
        return Print(UsageText(options.Separator));
    if (options.Version)
        return Print(VersionText() + "\n");
    // Formulas and value texts use the one separator, as in the window.
    SetDecimalSeparator(options.Separator);
    // Render is handed over as the drawing step, and startToolkit uncalled, so the document
    // command decides when the toolkit starts.
    if (UsesDocuments(options))
        return RunDocumentCommand(options, args, separator, startToolkit, Render);
    startToolkit();
    try {
        Render(options);
    } catch (const RenderFailure& e) {
        Report(e.what());
        return kExitFailure;
    } catch (const std::bad_alloc&) {
        // A failed allocation carries no useful text of its own, so a fixed message names the
        // size.
        Report("--size: für dieses Diagramm reicht der Arbeitsspeicher nicht");
        return kExitFailure;
    }
    return 0;
}

} // namespace plotwerk
