// Output formats by extension. The twelve raster
// extensions and their codes are the export command's own table.
#include "render_cli/output_format.h"

#include "output/export/export_rules.h"

namespace plotwerk {

// Maps a file extension to the kind of output and lists the known ones for messages. The raster
// table is searched first, and its row also yields the format code; the six other extensions are
// spelled out both here and in KnownExtensions, so a new one belongs in both. Matching is exact,
// and ExtensionOf does not change case.
std::optional<OutputFormat> OutputFormatFor(const std::string& ext)
{
    const QStringList& table = ImageExtensions();
    // Rows count from 0, but FormatCode is given a position from 1.
    for (qsizetype row = 0; row < table.size(); ++row)
        if (table.at(row).mid(1).toStdString() == ext)
            return OutputFormat{OutputKind::Dib, FormatCode(int(row) + 1)};
    if (ext == "png")
        return OutputFormat{OutputKind::Png};
    if (ext == "svg")
        return OutputFormat{OutputKind::Svg};
    if (ext == "pdf")
        return OutputFormat{OutputKind::Pdf};
    if (ext == "plotwerk")
        return OutputFormat{OutputKind::Document};
    if (ext == "json")
        return OutputFormat{OutputKind::Json};
    if (ext == "csv")
        return OutputFormat{OutputKind::Csv};
    return std::nullopt;
}

std::string KnownExtensions()
{
    std::string list;
    for (const QString& ext : ImageExtensions())
        list += ext.mid(1).toStdString() + ", ";
    return list + "png, svg, pdf, plotwerk, json, csv";
}

std::string ExtensionOf(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    // In "a.b/plot" the last dot belongs to the folder, so there is no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    return path.substr(dot + 1);
}

} // namespace plotwerk
