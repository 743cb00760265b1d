// Composes the plot's text description from its settings and formulas.
#include "app/plot_description.h"

#include "app/color_names.h"
#include "plot/number_format.h"

#include <QStringList>

namespace plotwerk {

namespace {

// Uses the formatter from plot/number_format.h, so that a spoken bound reads like the printed
// scale values.
QString Number(Extended value) { return QString::fromStdString(FormatFloatGeneral(value)); }

QString Range(const char* axis, Extended from, Extended to)
{
    return QStringLiteral("%1 von %2 bis %3").arg(QLatin1String(axis), Number(from), Number(to));
}

} // namespace

QString PlotDescription(const PlotSettings& settings)
{
    QStringList parts;
    // One index serves both lists: a blank term is skipped together with its colour, so the terms
    // after it keep theirs. CurveColors must reach as far as the last term that is not blank.
    for (std::size_t i = 0; i < settings.Terms.size(); ++i) {
        const QString term = QString::fromStdString(settings.Terms[i]).trimmed();
        if (!term.isEmpty())
            parts << QStringLiteral("y = %1 %2").arg(term, ColorName(settings.CurveColors[i]));
    }
    // Added whatever the loop found: without terms the text is the ranges alone, with no leading
    // "; ".
    parts << Range("x", settings.MinX, settings.MaxX) + QStringLiteral(", ") +
                 Range("y", settings.MinY, settings.MaxY);
    return parts.join(QStringLiteral("; "));
}

} // namespace plotwerk
