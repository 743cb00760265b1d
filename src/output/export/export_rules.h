// The pure rules of image export: which extension a name gets, which format
// code a filter index stands for, and how the library's "|"-separated filter
// becomes the toolkit's.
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

// The name to write: as typed when it has an extension, else with the
// extension of the chosen filter row appended (none for an index outside
// the twelve library rows and the three own ones).
QString WithDefaultExtension(const QString& fileName, int filterIndex);

// The format code SaveDib expects for a 1-based filter index.
inline int FormatCode(int filterIndex) { return filterIndex + 2; }

// "Desc|*.ext|Desc|*.ext" -> "Desc;;Desc" (the toolkit's name filters);
// a description without its pattern in parentheses gets it appended.
QStringList NameFiltersFromDialogFilter(const QString& filter);

} // namespace plotwerk
