// The menu "Analyse", the panel's list and marks, and the derivatives.
// Points are sought only while the panel shows, so that a window without
// it draws as fast as ever.
#include "app/analysis_side.h"

#include "analysis_view/drawn_derivative.h"
#include "analysis_view/plot_marks.h"
#include "analysis_view/plot_spot.h"
#include "app/analysis_panel.h"
#include "app/main_form.h"
#include "app/plotwerk_application.h"
#include "app/value_table_dialog.h"
#include "formula/decimal_separator.h"
#include "settings/qt_colors.h"

#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>

namespace plotwerk {

namespace {

// A handler as a slot, its error to the error box (as the form's are).
template <class Handler>
auto Guarded(AnalysisSide* side, Handler handler)
{
    // The slot takes no argument, so the checked flag of triggered is dropped. Everything is
    // caught here because no exception may pass into Qt's event loop.
    return [side, handler] {
        try {
            (side->*handler)();
        } catch (...) {
            ReportHandlerError(std::current_exception());
        }
    };
}

bool SameSearch(const PlotSettings& a, const PlotSettings& b)
{
    // Beyond the terms and the x range, which the search takes, this compares what the list and
    // the rings are drawn with: the y range and the curve colours. A changed step or font starts
    // no new search.
    return a.Terms == b.Terms && a.MinX == b.MinX && a.MaxX == b.MaxX && a.MinY == b.MinY &&
           a.MaxY == b.MaxY && a.CurveColors == b.CurveColors;
}

} // namespace

AnalysisSide::AnalysisSide(TMainForm* form) : QObject(form), FForm(form)
{
    Menu = new QMenu(QStringLiteral("Analyse"), form->MainMenu1);
    Menu->setObjectName(QStringLiteral("Analyse1"));
    PointsAction = Menu->addAction(QStringLiteral("Besondere Punkte"));
    PointsAction->setObjectName(QStringLiteral("BesonderePunkte1"));
    PointsAction->setCheckable(true);
    TableAction = Menu->addAction(QStringLiteral("Wertetabelle..."));
    TableAction->setObjectName(QStringLiteral("Wertetabelle1"));
    form->MainMenu1->insertMenu(form->Hilfe1->menuAction(), Menu);

    Panel = new AnalysisPanel(form);
    form->addDockWidget(Qt::RightDockWidgetArea, Panel);
    // Hidden before visibilityChanged is connected below, so this call does not run PanelShown.
    Panel->hide();
    // setChecked does not emit triggered, so PanelShown can set the tick without coming back here.
    connect(PointsAction, &QAction::triggered, this,
            Guarded(this, &AnalysisSide::BesonderePunkte1Click));
    // Queued, so the dialog opens from the event loop once the menu's signal has returned.
    connect(TableAction, &QAction::triggered, this,
            Guarded(this, &AnalysisSide::Wertetabelle1Click), Qt::QueuedConnection);
    connect(Panel, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        try {
            PanelShown(visible);
        } catch (...) {
            ReportHandlerError(std::current_exception());
        }
    });
    const auto redraw = [this] {
        try {
            FForm->PaintBox1Paint();
        } catch (...) {
            ReportHandlerError(std::current_exception());
        }
    };
    for (QCheckBox* box : Panel->DerivativeBoxes)
        connect(box, &QCheckBox::toggled, this, redraw);
    connect(Panel->MarksInPrints, &QCheckBox::toggled, this, redraw);
    // A new selection changes only the rings laid over the plot, so this asks for a repaint where
    // the boxes above run PaintBox1Paint.
    connect(Panel, &AnalysisPanel::selectionChanged, form->PaintBox1,
            [this] { FForm->PaintBox1->update(); });
}

ValueTableDialog* AnalysisSide::Table() const { return FTable; }

void AnalysisSide::BesonderePunkte1Click() { Panel->setVisible(PointsAction->isChecked()); }

void AnalysisSide::Wertetabelle1Click()
{
    // Built at the first click, so Table() gives null until then.
    if (!FTable)
        FTable = new ValueTableDialog(FForm);
    FTable->Open();
}

// FFollowed is emptied before painting, otherwise Refresh would take unchanged settings as done
// and keep the old list.
void AnalysisSide::PanelShown(bool visible)
{
    // Closed by its own button, the panel unchecks the menu's entry.
    PointsAction->setChecked(visible || Panel->isVisible());
    // Drawn anew, so that the list, the marks and the plot's description
    // follow at once.
    FFollowed.reset();
    FForm->PaintBox1Paint();
}

// Term i belongs to formula field i; it stays empty when the box is unticked, the field is empty
// or DrawnDerivative gives nothing.
std::array<std::string, 3> AnalysisSide::DerivativeTerms()
{
    std::array<std::string, 3> terms{};
    if (!Panel)
        return terms;
    const std::array<QString, 3> formulas{FForm->Edit1->text(), FForm->Edit2->text(),
                                          FForm->Edit3->text()};
    for (std::size_t i = 0; i < terms.size(); ++i) {
        if (!Panel->DerivativeBoxes[i]->isChecked() || formulas[i].isEmpty())
            continue;
        const std::string formula = formulas[i].toStdString();
        auto known = FDerivatives.find(formula);
        if (known == FDerivatives.end()) {
            // Each new text of a ticked formula adds a key, so the cache must be bounded: a
            // formula not yet known that meets 65 entries empties it and becomes its first entry.
            if (FDerivatives.size() > 64)
                FDerivatives.clear();
            known =
                FDerivatives.emplace(formula, DrawnDerivative(formula, DecimalSeparator())).first;
        }
        // An empty result is cached as well, so a formula that gave none is not worked out again
        // at each call.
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
    // Set last: if the search throws, FFollowed still differs from these settings and the next
    // call tries again.
    FFollowed = settings;
}

std::vector<PlotMark> AnalysisSide::MarksFor(const PlotSettings& settings)
{
    if (!Panel->isVisible() || !Panel->MarksInPrints->isChecked())
        return {};
    // The sections must belong to these settings before marks are made of them; a Follow with the
    // same settings then finds the search done.
    Refresh(settings);
    return MarksOf(FSections);
}

QString AnalysisSide::Follow(const PlotSettings& settings)
{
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
    if (!Panel->isVisible() || !FFollowed || FForm->Bitmap().isNull())
        return;
    // Places are worked out from the range the points were last sought for, not from the fields,
    // which may hold newer values.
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
                const bool highlighted = selected && selected->Text == entry.Text;
                // Drawn into the plot itself already ("Punkte im Diagramm").
                if (!highlighted && Panel->MarksInPrints->isChecked())
                    continue;
                // Curves count from 1, the colours from 0: curve 2 takes CurveColors[1].
                painter.setPen(QPen(ToQColor(s.CurveColors[std::size_t(entry.Curve - 1)]),
                                    highlighted ? 3 : 1.5));
                // The selected point gets the larger ring even where the plot holds its mark
                // already, so the selection stays visible.
                const double radius = highlighted ? 7 : 4;
                painter.drawEllipse(QPointF(spot->X, spot->Y), radius, radius);
            }
    painter.restore();
}

} // namespace plotwerk
