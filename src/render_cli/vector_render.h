// The plot as a vector drawing at its true size, texts as text: an SVG
// document or a one-page PDF whose page is the diagram.
#pragma once

#include "plot/plot_settings.h"

#include <QByteArray>
#include <QSize>

namespace plotwerk {

class TFormulaEngine;

// DrawGraph on the vector canvas, Left = Top = 0, the diagram being
// `dots` at kVectorDpi. DrawGraph's errors pass on and nothing is returned.
// A margin of that many dots frames the diagram in the background colour;
// the drawing grows by it on every side.
QByteArray RenderSvg(const PlotSettings& settings, TFormulaEngine& engine, QSize dots,
                     int margin = 0);
QByteArray RenderPdf(const PlotSettings& settings, TFormulaEngine& engine, QSize dots,
                     int margin = 0);

} // namespace plotwerk
