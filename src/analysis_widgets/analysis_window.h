// What the analysis widgets need of the window they serve, named one by one:
// the menu "Analyse", the panel and the value table reach nothing else of it.
#pragma once

#include "plot/plot_settings.h"
#include "widgets/guarded_slot.h"

#include <array>
#include <functional>

class QAction;
class QLineEdit;
class QMainWindow;
class QWidget;

namespace plotwerk {

struct AnalysisWindow {
    // Holds the panel and, in its menu bar, the menu; the value table's
    // parent.
    QMainWindow* Window = nullptr;
    // The menu "Analyse" stands before this one ("Hilfe").
    QAction* MenuBefore = nullptr;
    // The plot on the screen, repainted when the selected point changes.
    QWidget* Plot = nullptr;
    // The formula fields: the derivatives and the value table follow them.
    std::array<QLineEdit*, 3> Formulas{};
    // Every setting the plot is drawn with now.
    std::function<PlotSettings()> Settings;
    // Draws the plot anew, at once.
    std::function<void()> Redraw;
    // Where errors of the widgets' handlers go.
    ErrorReport ReportError;
};

} // namespace plotwerk
