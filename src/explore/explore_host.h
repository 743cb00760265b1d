// What the plot explorer needs of the window that shows the plot, and no
// more: the fields the view lives in, the widget the plot is shown on, the
// size of the last drawing, the settings it shows and a redraw. The window
// implements it; a test can implement it without one.
#pragma once

#include "plot/plot_settings.h"

#include <QSize>
#include <QString>

#include <array>
#include <exception>
#include <functional>

class QPainter;
class QWidget;

namespace plotwerk {

class SpinEdit;

class ExploreHost {
public:
    virtual ~ExploreHost() = default;

    // Min x, max x, min y, max y, x step and y step, in this order: every
    // zoom and pan writes them, and a redraw reads the view from them.
    virtual std::array<SpinEdit*, 6> ViewFields() const = 0;
    // The widget the plot is shown on; its pointer, wheel and keys explore.
    virtual QWidget* PlotWidget() const = 0;
    // Drawn over the plot on the screen after each paint (nullptr: nothing).
    virtual void SetOverlay(std::function<void(QPainter&)> overlay) = 0;
    // The last drawing for the screen: its size in device pixels and its
    // device pixel ratio.
    virtual QSize PlotPixels() const = 0;
    virtual double PixelRatio() const = 0;
    // Every setting of the plot as the window holds it now.
    virtual PlotSettings CurrentPlotSettings() const = 0;
    // Draws the plot anew from the fields, at once.
    virtual void RedrawPlot() = 0;
    // What the plot shows, for the widget's accessible description.
    virtual QString DescribePlot() const = 0;
    // An error raised where nothing above would catch it (a timer's slot).
    virtual void ReportError(std::exception_ptr error) = 0;
};

} // namespace plotwerk
