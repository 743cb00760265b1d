// The plot as a vector drawing at its true size, texts as text: an SVG
// document or a one-page PDF whose page is the diagram.
#pragma once

#include "plot/plot_settings.h"

#include <QByteArray>
#include <QSize>
#include <QSizeF>

namespace plotwerk {

class TFormulaEngine;

// Vector drawings are laid out in 20 dots per millimetre: every whole
// millimetre is a whole number of dots, so the files state the diagram's
// size exactly; a curve gets a sample every 0.05 mm, finer than any eye or
// printer tells apart, while a drawing of 150 mm stays near half a megabyte
// of SVG.
inline constexpr int kVectorDpi = 508;

// The true size of a vector drawing of that many dots.
QSizeF DotsToMillimetres(QSize dots);
// Pixels of a surface at dpi as dots of the same length, rounded.
QSize PixelsToDots(QSize pixels, int dpi);

// DrawGraph on the vector canvas, Left = Top = 0, the diagram being
// `dots` at kVectorDpi. DrawGraph's errors pass on and nothing is returned;
// EOutputFailure when the page or the drawing cannot be made. A margin of
// that many dots frames the diagram in the background colour; the drawing
// grows by it on every side.
QByteArray RenderSvg(const PlotSettings& settings, TFormulaEngine& engine, QSize dots,
                     int margin = 0);
QByteArray RenderPdf(const PlotSettings& settings, TFormulaEngine& engine, QSize dots,
                     int margin = 0);

} // namespace plotwerk
