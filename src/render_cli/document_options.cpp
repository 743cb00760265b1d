// Converting between a plot document and plotwerk-render's options.
#include "render_cli/document_options.h"

#include "document/document_file.h"
#include "formula/number_separator.h"
#include "render_cli/render_errors.h"

#include <algorithm>
#include <cctype>

namespace plotwerk {

// Carries settings between a plot document and the options of one run, in both directions, and
// tells by the end of a path whether it names a document. A document being read becomes fresh
// options with its formulas untouched; options being written are laid over a starting document, so
// whatever they do not carry survives from there.
RenderOptions OptionsFromDocument(const PlotDocument& document)
{
    RenderOptions options;
    options.Settings = document.Plot;
    // The reader took only whole millimetres from 1 to 1000000.
    options.Size = {static_cast<int>(document.WidthMm), static_cast<int>(document.HeightMm), true};
    options.Derivatives = document.Derivatives;
    options.PointsInDiagram = document.PointsInDiagram;
    return options;
}

PlotDocument DocumentFromOptions(const RenderOptions& options, const PlotDocument& start,
                                 bool sizeGiven)
{
    PlotDocument document = start;
    document.Plot = options.Settings;
    // A term "0,5*x" from a run with the decimal comma is stored as "0.5*x".
    for (std::string& term : document.Plot.Terms)
        term = WithNumberSeparator(term, options.Separator, '.');
    document.Derivatives = options.Derivatives;
    document.PointsInDiagram = options.PointsInDiagram;
    // Without a --size, start's millimetres and its AutoSize both stay as they were.
    if (sizeGiven) {
        if (!options.Size.Millimetres)
            throw UsageError("--size: ein Plotwerk-Dokument hält die Größe in Millimetern "
                             "(BxHmm), nicht in Pixeln");
        if (options.Size.Width > 1000000 || options.Size.Height > 1000000)
            throw UsageError("--size: ein Plotwerk-Dokument hält höchstens 1000000 mm je Seite");
        document.AutoSize = false;
        document.WidthMm = options.Size.Width;
        document.HeightMm = options.Size.Height;
    }
    return document;
}

bool IsDocumentPath(const std::string& path)
{
    const std::string extension = kDocumentExtension;
    // Strictly longer, so that the index just before the extension, read at the end, exists.
    if (path.size() <= extension.size())
        return false;
    std::string tail = path.substr(path.size() - extension.size());
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    // "plots/.plotwerk" has a folder but no file name, so it does not count.
    return tail == extension && path[path.size() - extension.size() - 1] != '/';
}

} // namespace plotwerk
