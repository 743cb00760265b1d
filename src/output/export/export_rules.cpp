// The naming and format rules of image export, kept free of widgets so that
// they can be checked on their own.
#include "output/export/export_rules.h"

#include <algorithm>

namespace plotwerk {

// The position carries meaning: entry i is filter index i + 1, from which FormatCode derives the
// library's code, so ".bmp" gives 1 and then 3. Reordering would save files in another format than
// their name says. Entries stay lower case, as FilterIndexNamedBy compares them with lowered text.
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
    // Index 13 gives row 0 (PNG) and 15 gives row 2 (PDF); 12 gives -1 and 16 gives 3, both
    // outside the table.
    const qsizetype row = filterIndex - 1 - ImageExtensions().size();
    if (row < 0 || row >= qsizetype(OwnImageTypes().size()))
        return std::nullopt;
    return OwnImageTypes()[std::size_t(row)].Type;
}

bool HasExtension(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // lastIndexOf yields -1 when nothing is found, so a bare name has its separator before any
    // dot. In "v1.2/plot" the dot precedes the slash and does not count.
    const qsizetype separator = std::max(
        {fileName.lastIndexOf(u'\\'), fileName.lastIndexOf(u':'), fileName.lastIndexOf(u'/')});
    return dot >= 0 && dot > separator;
}

namespace {

// The extension a row appends: the library's twelve, then the own three.
QString RowExtension(int filterIndex)
{
    if (filterIndex >= 1 && filterIndex <= ImageExtensions().size())
        return ImageExtensions().at(filterIndex - 1);
    const qsizetype row = filterIndex - 1 - ImageExtensions().size();
    if (row >= 0 && row < qsizetype(OwnImageTypes().size()))
        return OwnImageTypes()[std::size_t(row)].Extension;
    // Empty means a row outside the list, which ExportTargetFor takes as nothing to append.
    return {};
}

int FilterCount() { return int(ImageExtensions().size() + qsizetype(OwnImageTypes().size())); }

} // namespace

int FilterIndexNamedBy(const QString& extension)
{
    const QString wanted = extension.toLower();
    for (int index = 1; index <= FilterCount(); ++index)
        if (RowExtension(index) == wanted)
            return index;
    // The long spellings users type for two of the library's types.
    static const struct {
        const char* Extension;
        const char* Row;
    } aliases[] = {{".jpeg", ".jpg"}, {".tiff", ".tif"}};
    // The recursion goes one level deep, since each Row is itself in the list: ".JPEG" becomes
    // ".jpeg", then ".jpg", row 6.
    for (const auto& alias : aliases)
        if (wanted == QLatin1String(alias.Extension))
            return FilterIndexNamedBy(QLatin1String(alias.Row));
    return 0;
}

ExportTarget ExportTargetFor(const QString& typed, int filterIndex)
{
    // An extension that names no row falls through and is kept as part of the name.
    if (HasExtension(typed)) {
        const QString extension = typed.mid(typed.lastIndexOf(u'.'));
        if (const int named = FilterIndexNamedBy(extension))
            return {typed, named};
    }
    const QString appended = RowExtension(filterIndex);
    if (appended.isEmpty())
        return {typed, filterIndex};
    // A trailing dot is no extension of its own: "plot." -> "plot.bmp".
    const QString stem = typed.endsWith(u'.') ? typed.chopped(1) : typed;
    return {stem + appended, filterIndex};
}

QStringList NameFiltersFromDialogFilter(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // Parts are taken in pairs of description and pattern; a last part without a partner is
    // dropped, so an empty filter gives an empty list.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // The toolkit separates patterns by spaces: "*.tif;*.tiff" becomes "*.tif *.tiff".
        const QString pattern = parts.at(i + 1).trimmed().replace(u';', u' ');
        QString description = parts.at(i).trimmed();
        if (!description.contains(u'(' + pattern + u')'))
            description += QStringLiteral(" (%1)").arg(pattern);
        filters << description;
    }
    return filters;
}

} // namespace plotwerk
