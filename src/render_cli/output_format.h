// Which kind of file plotwerk-render writes for an extension: one of the
// image-file library's twelve raster formats, PNG, a vector drawing (SVG,
// PDF), a plot document of the settings, or instead of a picture the special
// points (JSON) or the value table (CSV).
#pragma once

#include <optional>
#include <string>

namespace plotwerk {

enum class OutputKind { Dib, Png, Svg, Pdf, Document, Json, Csv };

struct OutputFormat {
    OutputKind Kind = OutputKind::Png;
    int DibCode = 0; // SaveDib's format code, for OutputKind::Dib
};

// ext in lower case without the dot: "bmp" … "jp2", "png", "svg", "pdf",
// "plotwerk", "json", "csv".
std::optional<OutputFormat> OutputFormatFor(const std::string& ext);

// "bmp, dib, …, png, svg, pdf, plotwerk, json, csv", for messages and the
// help text.
std::string KnownExtensions();

// The text after the last "." of the file name (not of a folder), or "".
std::string ExtensionOf(const std::string& path);

inline bool IsVector(OutputKind kind) { return kind == OutputKind::Svg || kind == OutputKind::Pdf; }

// Text about the plot's formulas instead of a picture.
inline bool IsAnalysis(OutputKind kind)
{
    return kind == OutputKind::Json || kind == OutputKind::Csv;
}

} // namespace plotwerk
