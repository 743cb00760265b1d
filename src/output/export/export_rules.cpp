// The naming and format rules of image export, kept free of widgets so that
// they can be checked on their own.
#include "output/export/export_rules.h"

#include <algorithm>

namespace plotwerk {

const QStringList& ImageExtensions()
{
    static const QStringList extensions{".bmp", ".dib", ".gif", ".iff", ".jif", ".jpg",
                                        ".lbm", ".pcx", ".rle", ".tga", ".tif", ".jp2"};
    return extensions;
}

const std::vector<OwnImageType>& OwnImageTypes()
{
    static const std::vector<OwnImageType> types{
        {TOwnImageType::Png, QStringLiteral("PNG-Bild (*.png)"), QStringLiteral(".png")},
        {TOwnImageType::Svg, QStringLiteral("SVG-Vektorgrafik (*.svg)"), QStringLiteral(".svg")},
        {TOwnImageType::Pdf, QStringLiteral("PDF-Dokument (*.pdf)"), QStringLiteral(".pdf")}};
    return types;
}

std::optional<TOwnImageType> OwnTypeAt(int filterIndex)
{
    const qsizetype row = filterIndex - 1 - ImageExtensions().size();
    if (row < 0 || row >= qsizetype(OwnImageTypes().size()))
        return std::nullopt;
    return OwnImageTypes()[std::size_t(row)].Type;
}

bool HasExtension(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const qsizetype separator = std::max(
        {fileName.lastIndexOf(u'\\'), fileName.lastIndexOf(u':'), fileName.lastIndexOf(u'/')});
    return dot >= 0 && dot > separator;
}

QString WithDefaultExtension(const QString& fileName, int filterIndex)
{
    if (HasExtension(fileName) || filterIndex < 1)
        return fileName;
    if (filterIndex <= ImageExtensions().size())
        return fileName + ImageExtensions().at(filterIndex - 1);
    const qsizetype row = filterIndex - 1 - ImageExtensions().size();
    if (row >= qsizetype(OwnImageTypes().size()))
        return fileName;
    return fileName + OwnImageTypes()[std::size_t(row)].Extension;
}

QStringList NameFiltersFromDialogFilter(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString pattern = parts.at(i + 1).trimmed().replace(u';', u' ');
        QString description = parts.at(i).trimmed();
        if (!description.contains(u'(' + pattern + u')'))
            description += QStringLiteral(" (%1)").arg(pattern);
        filters << description;
    }
    return filters;
}

} // namespace plotwerk
