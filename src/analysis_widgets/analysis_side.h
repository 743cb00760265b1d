// The window's menu "Analyse" (before "Hilfe") and what hangs on it: the
// panel "Besondere Punkte" with the marks it puts on the plot, the
// derivatives the panel's "f′" boxes ask for, and the value table.
#pragma once

#include "analysis/special_points.h"
#include "analysis_view/point_list.h"
#include "analysis_widgets/analysis_window.h"
#include "plot/plot_settings.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <map>
#include <optional>
#include <string>

class QAction;
class QMenu;
class QPainter;

namespace plotwerk {

class AnalysisPanel;
class ValueTableDialog;

class AnalysisSide : public QObject {
    Q_OBJECT
public:
    // Adds the menu to the window's menu bar and the hidden panel to the
    // window; owned by the window.
    explicit AnalysisSide(const AnalysisWindow& window);

    QMenu* Menu = nullptr;           // "Analyse"
    QAction* PointsAction = nullptr; // "Besondere Punkte"
    QAction* TableAction = nullptr;  // "Wertetabelle..."
    AnalysisPanel* Panel = nullptr;
    // The value table's window once it has been opened, else null.
    ValueTableDialog* Table() const;

    // The derivative texts the "f′" boxes ask for, readable under the
    // user's separator; empty where a box is off or f′ exists nowhere.
    std::array<std::string, 3> DerivativeTerms();

    // The points to circle in every drawing of settings: the listed ones
    // while the panel shows with "Punkte im Diagramm" checked, else none.
    std::vector<PlotMark> MarksFor(const PlotSettings& settings);

    // The panel's boxes as a document keeps them: "f′" per formula and
    // "Punkte im Diagramm".
    std::array<bool, 3> DerivativeBoxes() const;
    bool PointsInDiagram() const;
    // Sets the boxes silently: no redraw, no undo step.
    void SetBoxes(const std::array<bool, 3>& derivatives, bool pointsInDiagram);

    // Called with the settings of every rendering: while the panel shows,
    // its list follows them. Returns what the plot's description adds:
    // "; Besondere Punkte: …", or nothing while the panel is hidden.
    QString Follow(const PlotSettings& settings);

    // Circles in the curves' colours on the shown points, the selected one
    // larger; shown is the diagram's size in the painter's units, empty
    // while no diagram is drawn.
    void PaintMarks(QPainter& painter, QSizeF shown) const;

    // Menu handlers.
    void BesonderePunkte1Click();
    void Wertetabelle1Click();

private:
    void PanelShown(bool visible);
    // The list for settings, sought anew when the formulas or ranges
    // changed.
    void Refresh(const PlotSettings& settings);

    AnalysisWindow FWindow;
    QPointer<ValueTableDialog> FTable;
    std::optional<PlotSettings> FFollowed; // what the list shows
    std::vector<PointSection> FSections;
    std::map<std::string, std::optional<std::string>> FDerivatives; // drawn, by formula
};

} // namespace plotwerk
