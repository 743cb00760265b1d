// The menu "Analyse", the panel's list and marks, and the derivatives.
// Points are sought only while the panel shows, so that a window without
// it draws as fast as ever.
#include "analysis_widgets/analysis_side.h"

#include "analysis_view/drawn_derivative.h"
#include "analysis_view/plot_marks.h"
#include "analysis_view/plot_spot.h"
#include "analysis_widgets/analysis_panel.h"
#include "analysis_widgets/value_table_dialog.h"
#include "formula/decimal_separator.h"
#include "settings/qt_colors.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSignalBlocker>

namespace plotwerk {

namespace {

// Ties the menu, the points panel and the value table to the window held in FWindow. Follow and
// MarksFor both pass their settings to Refresh, which searches again only when they differ from
// the last ones; it leaves the points in FSections and the settings they belong to in FFollowed.
// PaintMarks only reads that pair, so no circle appears before a Refresh has run. Panel changes
// come back through FWindow.Redraw, while DerivativeTerms keeps a cache of its own.
bool SameSearch(const PlotSettings& a, const PlotSettings& b)
{
    // The search takes only the terms and the x range. The y range and the colours count as well
    // because PaintMarks and the list take them from the last followed settings and would
    // otherwise go stale.
    return a.Terms == b.Terms && a.MinX == b.MinX && a.MaxX == b.MaxX && a.MinY == b.MinY &&
           a.MaxY == b.MaxY && a.CurveColors == b.CurveColors;
}

} // namespace

AnalysisSide::AnalysisSide(const AnalysisWindow& window) : QObject(window.Window), FWindow(window)
{
    QMenuBar* bar = window.Window->menuBar();
    Menu = new QMenu(QStringLiteral("A&nalyse"), bar);
    Menu->setObjectName(QStringLiteral("Analyse1"));
    PointsAction = Menu->addAction(QStringLiteral("&Besondere Punkte"));
    PointsAction->setObjectName(QStringLiteral("BesonderePunkte1"));
    PointsAction->setCheckable(true);
    TableAction = Menu->addAction(QStringLiteral("&Wertetabelle..."));
    TableAction->setObjectName(QStringLiteral("Wertetabelle1"));
    bar->insertMenu(window.MenuBefore, Menu);

    Panel = new AnalysisPanel(window.Window);
    window.Window->addDockWidget(Qt::RightDockWidgetArea, Panel);
    Panel->hide();
    const ErrorReport& report = FWindow.ReportError;
    // Bound to triggered, not toggled: the setChecked in PanelShown emits only toggled, so it does
    // not lead back into this handler.
    connect(PointsAction, &QAction::triggered, this,
            Guarded(report, [this] { BesonderePunkte1Click(); }));
    // Queued, so the handler runs from the event loop after the action's signal has returned.
    connect(TableAction, &QAction::triggered, this,
            Guarded(report, [this] { Wertetabelle1Click(); }), Qt::QueuedConnection);
    connect(Panel, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        RunGuarded(FWindow.ReportError, [&] { PanelShown(visible); });
    });
    const auto redraw = Guarded(report, [this] { FWindow.Redraw(); });
    for (QCheckBox* box : Panel->DerivativeBoxes)
        connect(box, &QCheckBox::toggled, this, redraw);
    connect(Panel->MarksInPrints, &QCheckBox::toggled, this, redraw);
    // A new selection changes neither points nor curves, so a repaint is enough and Redraw is not
    // called.
    connect(Panel, &AnalysisPanel::selectionChanged, window.Plot,
            [this] { FWindow.Plot->update(); });
}

ValueTableDialog* AnalysisSide::Table() const { return FTable; }

// Qt flips a checkable action before it emits triggered, so isChecked() is already the wanted
// state. The rest follows from the panel's visibilityChanged, which calls PanelShown.
void AnalysisSide::BesonderePunkte1Click() { Panel->setVisible(PointsAction->isChecked()); }

void AnalysisSide::Wertetabelle1Click()
{
    // FTable is a QPointer and turns null if the dialog is destroyed; the next click then builds a
    // new one. Otherwise the same dialog is reused.
    if (!FTable)
        FTable = new ValueTableDialog(FWindow);
    FTable->Open();
}

// Qt also reports false when the panel is tabbed behind another dock, although isVisible() still
// holds then; asking both keeps the menu entry checked in that case.
void AnalysisSide::PanelShown(bool visible)
{
    // Closed by its own button, the panel unchecks the menu's entry.
    PointsAction->setChecked(visible || Panel->isVisible());
    // Drawn anew, so that the list, the marks and the plot's description
    // follow at once.
    FFollowed.reset();
    FWindow.Redraw();
}

std::array<std::string, 3> AnalysisSide::DerivativeTerms()
{
    std::array<std::string, 3> terms{};
    if (!Panel)
        return terms;
    for (std::size_t i = 0; i < terms.size(); ++i) {
        const QString text = FWindow.Formulas[i]->text();
        if (!Panel->DerivativeBoxes[i]->isChecked() || text.isEmpty())
            continue;
        const std::string formula = text.toStdString();
        auto known = FDerivatives.find(formula);
        if (known == FDerivatives.end()) {
            // The check comes before the insertion, so the map holds at most 65 formulas; the next
            // new one empties it and is stored alone. Terms already filled in this loop are copies
            // and survive the clearing.
            if (FDerivatives.size() > 64)
                FDerivatives.clear();
            known =
                FDerivatives.emplace(formula, DrawnDerivative(formula, DecimalSeparator())).first;
        }
        // A formula without a derivative is cached too, as an empty optional, so it is not tried
        // again at each drawing; its term stays empty.
        if (known->second)
            terms[i] = *known->second;
    }
    return terms;
}

void AnalysisSide::Refresh(const PlotSettings& settings)
{
    if (FFollowed && SameSearch(*FFollowed, settings))
        return;
    FSections = PointList(SpecialPointsBetween(settings.Terms, settings.MinX, settings.MaxX),
                          DecimalSeparator());
    std::array<QColor, 3> colors;
    for (std::size_t i = 0; i < colors.size(); ++i)
        colors[i] = ToQColor(settings.CurveColors[i]);
    Panel->ShowPoints(FSections, colors);
    // Set last: if the search throws, FFollowed does not claim settings whose points were never
    // found, and the next call tries again.
    FFollowed = settings;
}

std::vector<PlotMark> AnalysisSide::MarksFor(const PlotSettings& settings)
{
    if (!Panel->isVisible() || !Panel->MarksInPrints->isChecked())
        return {};
    Refresh(settings);
    return MarksOf(FSections);
}

std::array<bool, 3> AnalysisSide::DerivativeBoxes() const
{
    std::array<bool, 3> checked{};
    for (std::size_t i = 0; i < checked.size(); ++i)
        checked[i] = Panel->DerivativeBoxes[i]->isChecked();
    return checked;
}

bool AnalysisSide::PointsInDiagram() const { return Panel->MarksInPrints->isChecked(); }

void AnalysisSide::SetBoxes(const std::array<bool, 3>& derivatives, bool pointsInDiagram)
{
    for (std::size_t i = 0; i < derivatives.size(); ++i) {
        // Without the blocker, each changed box would emit toggled and start a redraw of its own.
        // The new states show in the next drawing the caller starts.
        const QSignalBlocker silent(Panel->DerivativeBoxes[i]);
        Panel->DerivativeBoxes[i]->setChecked(derivatives[i]);
    }
    const QSignalBlocker silent(Panel->MarksInPrints);
    Panel->MarksInPrints->setChecked(pointsInDiagram);
}

QString AnalysisSide::Follow(const PlotSettings& settings)
{
    // A hidden panel costs no search; the list catches up when PanelShown clears FFollowed and
    // redraws.
    if (!Panel->isVisible())
        return {};
    Refresh(settings);
    const std::string description = PointListDescription(FSections);
    return description.empty()
               ? QString()
               : QStringLiteral("; Besondere Punkte: ") + QString::fromStdString(description);
}

void AnalysisSide::PaintMarks(QPainter& painter, QSizeF shown) const
{
    if (!Panel->isVisible() || !FFollowed || shown.isEmpty())
        return;
    // The ranges and colours are those the list was made with, so circles and list entries agree.
    const PlotSettings& s = *FFollowed;
    const std::optional<PointEntry> selected = Panel->Selected();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    for (const PointSection& section : FSections)
        for (const PointGroup& group : section.Groups)
            for (const PointEntry& entry : group.Entries) {
                const std::optional<Spot> spot =
                    SpotOnPlot(entry.X, entry.Y, s.MinX, s.MaxX, s.MinY, s.MaxY, shown.width(),
                               shown.height());
                if (!spot)
                    continue;
                // Selected() returns a copy, so the entry is recognised by its text, not by its
                // address.
                const bool highlighted = selected && selected->Text == entry.Text;
                // Drawn into the plot itself already ("Punkte im Diagramm").
                if (!highlighted && Panel->MarksInPrints->isChecked())
                    continue;
                // Curve counts from 1: curve 1 takes CurveColors[0].
                painter.setPen(QPen(ToQColor(s.CurveColors[std::size_t(entry.Curve - 1)]),
                                    highlighted ? 3 : 1.5));
                const double radius = highlighted ? 7 : 4;
                painter.drawEllipse(QPointF(spot->X, spot->Y), radius, radius);
            }
    painter.restore();
}

} // namespace plotwerk
