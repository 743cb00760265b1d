// The naming and format rules of image export, kept free of widgets so that
// they can be checked on their own.
#include "output/export/export_rules.h"

#include <algorithm>

namespace plotwerk {

const QStringList& ImageExtensions() {
    static const QStringList extensions{".bmp", ".dib", ".gif", ".iff", ".jif", ".jpg",
                                        ".lbm", ".pcx", ".rle", ".tga", ".tif", ".jp2"};
    return extensions;
}

bool HasExtension(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const qsizetype separator =
        std::max({fileName.lastIndexOf(u'\\'), fileName.lastIndexOf(u':'), fileName.lastIndexOf(u'/')});
    return dot >= 0 && dot > separator;
}

QString WithDefaultExtension(const QString& fileName, int filterIndex) {
    if (HasExtension(fileName) || filterIndex < 1 || filterIndex > ImageExtensions().size()) return fileName;
    return fileName + ImageExtensions().at(filterIndex - 1);
}

QStringList NameFiltersFromDialogFilter(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString pattern = parts.at(i + 1).trimmed().replace(u';', u' ');
        QString description = parts.at(i).trimmed();
        if (!description.contains(u'(' + pattern + u')')) description += QStringLiteral(" (%1)").arg(pattern);
        filters << description;
    }
    return filters;
}

}  // namespace plotwerk
