// The plot's font in the font dialog and back. The dialog knows installed
// faces, whole points and the faces' own style names; the plot's font may
// name a face the system maps onto another, have a size between whole
// points and be asked for in a language whose style names the faces do not
// use. So the dialog is shown the installed face with its own style name,
// and what the user left as shown keeps the plot's value: OK without a
// change gives the font back as it was.
#pragma once

#include "plot/plot_font.h"

#include <QFont>

namespace plotwerk {

// The font to set on the dialog: the face the name stands for, at the size
// in points (a negative height is pixels at dpi), with the style of that
// face whose weight and slant are the font's, named as the face names it.
QFont FontForDialog(const PlotFont& font, int dpi);

// The plot's font after OK: `shown` is the dialog's font as it opened
// (its current font right after FontForDialog's was set), `selected` the
// one it returned. Face, size, weight with slant, underline and strike-out
// each keep `before`'s value where the dialog returns them as shown, and
// take the dialog's where the user changed them; the colour stays.
PlotFont FontFromDialog(const QFont& selected, const QFont& shown, const PlotFont& before, int dpi);

} // namespace plotwerk
