// The pure rules of image export: which type and name a typed name and the
// chosen filter row write, which format code a filter index stands for, and
// how the library's "|"-separated filter becomes the toolkit's.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace plotwerk {

// The twelve extensions in filter order ("ImageExtensions"); row 0 belongs
// to filter index 1.
const QStringList& ImageExtensions();

// The program's own three types, offered after the library's twelve (filter
// indexes 13 to 15): the bitmap as PNG, the diagram as SVG and as PDF.
enum class TOwnImageType { Png, Svg, Pdf };
struct OwnImageType {
    TOwnImageType Type;
    QString Description; // the name filter as the dialog shows it
    QString Extension;
};
const std::vector<OwnImageType>& OwnImageTypes();

// The own type a filter index stands for; nothing for the library's rows.
std::optional<TOwnImageType> OwnTypeAt(int filterIndex);

// True when the name has an extension: a "." after the last path separator
// ("\\", ":" and "/").
bool HasExtension(const QString& fileName);

// The file an export writes: the name and the filter row whose type it is
// written as.
struct ExportTarget {
    QString FileName;
    int FilterIndex = 0;
    bool operator==(const ExportTarget&) const = default;
};

// The filter row (1 to 15) whose type an extension such as ".PNG" names,
// case ignored; 0 when it names none. ".jpeg" and ".tiff" name the rows of
// ".jpg" and ".tif".
int FilterIndexNamedBy(const QString& extension);

// What a typed name and the chosen filter row write. An extension that
// names a type of the list decides the type and the name stays as typed
// ("test.png" with the bitmap row chosen writes PNG); a name without an
// extension gets the chosen row's; any other extension (also a lone ".") is
// part of the name, which gets the chosen row's extension after it
// ("werte.2024" -> "werte.2024.bmp", "plot." -> "plot.bmp"). A row outside
// the list leaves the name as typed.
ExportTarget ExportTargetFor(const QString& typed, int filterIndex);

// The format code SaveDib expects for a 1-based filter index.
inline int FormatCode(int filterIndex) { return filterIndex + 2; }

// "Desc|*.ext|Desc|*.ext" -> "Desc;;Desc" (the toolkit's name filters);
// a description without its pattern in parentheses gets it appended.
QStringList NameFiltersFromDialogFilter(const QString& filter);

} // namespace plotwerk
