// The plot as a raster image: the one way every raster output is drawn, be it
// the window's screen bitmap, its export, plotwerk-render, a test or a
// benchmark. Same settings, size and dpi give the same pixels everywhere.
#pragma once

#include "plot/plot_settings.h"

#include <QImage>
#include <QSize>

namespace plotwerk {

class TFormulaEngine;
struct SecondBand;

// The one font rule of raster output: a plot font's height counts pixels of
// the 96-dpi screen, so at dpi it is dpi / 96 times as many pixels, rounded
// to whole ones. On a screen at device pixel ratio r (dpi 96 r) the texts
// keep their size on the glass; an image at dpi from any front end has the
// same texts as the window at that dpi.
PlotSettings SettingsAtDpi(const PlotSettings& settings, int dpi);

// DrawGraph on the raster canvas over image (a 32-bit image of the
// diagram's size), Left = Top = 0, at dpi with the font rule above. The
// image is drawn in device pixels (ratio 1) and carries dpi as its
// resolution. DrawGraph's errors pass on. With a margin the diagram is
// that much smaller than the image and framed by it in the background
// colour, every position in it moved by the margin.
void RenderInto(QImage& image, const PlotSettings& settings, TFormulaEngine& engine, int dpi,
                int margin = 0);

// RenderInto without a margin, drawn by two threads (DrawGraphInBands),
// the second with its own engine: the same pixels in about half the time,
// for the screen view, which draws a frame for every change.
void RenderInto(QImage& image, const PlotSettings& settings, TFormulaEngine& engine,
                SecondBand& second, int dpi);

// RenderInto on a new image of the given size. Throws EOutputFailure (Size)
// when the memory does not hold it.
QImage RenderToImage(const PlotSettings& settings, TFormulaEngine& engine, QSize pixels, int dpi,
                     int margin = 0);

} // namespace plotwerk
