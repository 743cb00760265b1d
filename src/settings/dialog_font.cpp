// The plot's font in the font dialog and back (dialog_font.h).
#include "settings/dialog_font.h"

#include "settings/qt_colors.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <cstdlib>
#include <optional>
#include <utility>

namespace plotwerk {

namespace {

// The face's style with the wanted slant (italic or oblique) whose weight
// is nearest to normal or bold as wanted; of equals the one with the
// shortest name ("Book" rather than "Condensed"). Nothing when the face has
// no style with that weight class and slant.
std::optional<QString> StyleOfFace(const QString& family, bool bold, bool italic)
{
    const int wanted = bold ? QFont::Bold : QFont::Normal;
    std::optional<QString> best;
    std::pair<int, qsizetype> bestScore;
    for (const QString& style : QFontDatabase::styles(family)) {
        const QFont face = QFontDatabase::font(family, style, 12);
        if (face.bold() != bold || face.italic() != italic)
            continue;
        const std::pair<int, qsizetype> score{std::abs(face.weight() - wanted), style.size()};
        if (!best || score < bestScore) {
            best = style;
            bestScore = score;
        }
    }
    return best;
}

} // namespace

QFont FontForDialog(const PlotFont& font, int dpi)
{
    QFont shown = ToDialogFont(font, dpi);
    shown.setFamily(QFontInfo(shown).family());
    // Without a style name the dialog looks the style up by a name made
    // from the weight in the user's language ("Fett"), which the faces'
    // own names ("Bold") do not match.
    if (const auto style = StyleOfFace(shown.family(), font.Bold, font.Italic))
        shown.setStyleName(*style);
    return shown;
}

PlotFont FontFromDialog(const QFont& selected, const QFont& shown, const PlotFont& before, int dpi)
{
    const PlotFont chosen = FromDialogFont(selected, dpi, before.Color);
    PlotFont result = before;
    if (selected.family() != shown.family())
        result.Name = chosen.Name;
    if (selected.pointSize() != shown.pointSize())
        result.Height = chosen.Height;
    if (selected.bold() != shown.bold() || selected.italic() != shown.italic()) {
        result.Bold = chosen.Bold;
        result.Italic = chosen.Italic;
    }
    if (selected.underline() != shown.underline())
        result.Underline = chosen.Underline;
    if (selected.strikeOut() != shown.strikeOut())
        result.StrikeOut = chosen.StrikeOut;
    return result;
}

} // namespace plotwerk
