// A diagram inside a border of its background colour: the canvas is filled
// with the background, then the whole plot is drawn moved by the border, so
// that value texts at the diagram's edges show whole while the diagram, its
// size and every position in it stay as without the border.
#pragma once

#include "plot/canvas.h"
#include "plot/plot_settings.h"

#include <QSize>

namespace plotwerk {

class TFormulaEngine;

// DrawGraph of a diagram of `size` at (margin, margin); with margin 0
// exactly DrawGraph at (0, 0). Raises what DrawGraph raises.
void DrawFramed(Canvas& canvas, const PlotSettings& settings, TFormulaEngine& engine, int dpi,
                QSize size, int margin);

} // namespace plotwerk
