// The plot as an SVG document at its true size: DrawGraph on the SVG
// canvas, width and height in millimetres, the view box in device dots.
#pragma once

#include "plot/plot_settings.h"

#include <QByteArray>
#include <QSize>

namespace plotwerk {

class TFormulaEngine;

// The diagram is `diagram` dots at deviceDpi inside a border of `margin`
// dots; fonts carry over from the screen's screenDpi. DrawGraph's errors
// pass on.
QByteArray PlotSvg(const PlotSettings& settings, TFormulaEngine& engine, QSize diagram, int margin,
                   int screenDpi, int deviceDpi);

} // namespace plotwerk
