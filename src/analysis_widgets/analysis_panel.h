// The panel "Besondere Punkte" beside the plot: the special points of each
// formula in its colour, a check box "Punkte im Diagramm" and, per formula,
// a check box "f′" that draws its first derivative. Shows what it is given;
// AnalysisSide decides what that is.
#pragma once

#include "analysis_view/point_list.h"

#include <QColor>
#include <QDockWidget>

#include <array>
#include <optional>
#include <vector>

class QCheckBox;
class QTreeWidget;

namespace plotwerk {

class AnalysisPanel : public QDockWidget {
    Q_OBJECT
public:
    explicit AnalysisPanel(QWidget* parent = nullptr);

    // The list anew, each formula's section in colors[Curve - 1]; the
    // entry selected before stays selected where it still is.
    void ShowPoints(const std::vector<PointSection>& sections, const std::array<QColor, 3>& colors);
    // The entry selected, if any.
    std::optional<PointEntry> Selected() const;
    // Copies the selected entry with every digit.
    void CopySelected() const;

    QTreeWidget* PointTree = nullptr;
    QCheckBox* MarksInPrints = nullptr; // "Punkte im Diagramm"
    std::array<QCheckBox*, 3> DerivativeBoxes{};

signals:
    void selectionChanged();

private:
    std::vector<PointEntry> FEntries; // by the index each item keeps
};

} // namespace plotwerk
