// Zoom and pan in the window: new views are collected and written into the
// range fields at most once per screen refresh, with the fields' own
// signals held so that one change is one redraw; the ranges before the
// first change are kept for "Ansicht zurücksetzen".
#include "explore/plot_explorer.h"

#include "formula/decimal_separator.h"
#include "widgets/spin_edit.h"
#include "widgets/guarded_slot.h"
#include "widgets/spin_rules.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QSignalBlocker>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

namespace plotwerk {

PlotExplorer::PlotExplorer(ExploreHost& host, QWidget* window)
    : QObject(window), FHost(host), FBox(host.PlotWidget())
{
    FStatus = new QLabel(window);
    FStatus->setObjectName(QStringLiteral("ViewStatus"));

    FApplyTimer.setSingleShot(true);
    connect(&FApplyTimer, &QTimer::timeout, this,
            Guarded([this](std::exception_ptr error) { FHost.ReportError(error); },
                    [this] { ApplyPending(); }));
    FSinceRender.start();
    // A range the user types (or any other write but ours) starts anew
    // what "Ansicht zurücksetzen" goes back to.
    for (SpinEdit* field : ViewFields())
        connect(field, &SpinEdit::changed, this, [this] {
            if (FWriting)
                return;
            // What the user typed wins over a view not yet written.
            FApplyTimer.stop();
            FPending.reset();
            FHome.reset();
            UpdateActions();
        });

    FBox->setFocusPolicy(Qt::StrongFocus);
    FBox->setMouseTracking(true);
    FBox->installEventFilter(this);
    // Installed after the window's own filter, so it sees a wheel turned
    // over the plot first.
    qApp->installEventFilter(this);
    FHost.SetOverlay([this](QPainter& painter) { PaintOverlay(painter); });
    CreateMenu(window);
    UpdateActions();
}

PlotExplorer::~PlotExplorer()
{
    qApp->removeEventFilter(this);
    FHost.SetOverlay(nullptr);
}

std::array<SpinEdit*, 6> PlotExplorer::ViewFields() const { return FHost.ViewFields(); }

ViewLimits PlotExplorer::Limits() const
{
    ViewLimits limits;
    const auto fields = ViewFields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const SpinLimits field{fields[i]->ValueType(), fields[i]->MinValue(),
                               fields[i]->MaxValue()};
        if (SpinHasRange(field))
            limits[i] = {true, static_cast<double>(std::min(field.minValue, field.maxValue)),
                         static_cast<double>(std::max(field.minValue, field.maxValue))};
    }
    return limits;
}

std::optional<PlotExplorer::ViewState> PlotExplorer::CurrentView() const
{
    const QSize pixels = FHost.PlotPixels();
    if (pixels.isEmpty())
        return std::nullopt;
    if (FPending) {
        const auto fields = ViewFields();
        const double stepX =
            FPending->StepX ? FPending->StepX->Value : static_cast<double>(fields[4]->Value());
        const double stepY =
            FPending->StepY ? FPending->StepY->Value : static_cast<double>(fields[5]->Value());
        return ViewState{{FPending->MinX.Value, FPending->MaxX.Value, FPending->MinY.Value,
                          FPending->MaxY.Value, pixels.width(), pixels.height()},
                         stepX,
                         stepY};
    }
    const PlotSettings settings = FHost.CurrentPlotSettings();
    return ViewState{ViewGeometry::Of(settings, pixels.width(), pixels.height()),
                     static_cast<double>(settings.StepX), static_cast<double>(settings.StepY)};
}

void PlotExplorer::ZoomAtCentre(double factor)
{
    const QSize pixels = FHost.PlotPixels();
    if (const auto view = CurrentView())
        Propose(ZoomedView(view->Geometry, view->StepX, view->StepY, pixels.width() / 2.0,
                           pixels.height() / 2.0, factor, Limits(), DecimalSeparator()));
}

void PlotExplorer::ZoomAt(QPointF logical, double factor)
{
    const QPointF device = DevicePoint(logical);
    if (const auto view = CurrentView())
        Propose(ZoomedView(view->Geometry, view->StepX, view->StepY, device.x(), device.y(), factor,
                           Limits(), DecimalSeparator()));
}

void PlotExplorer::PanBy(double dx, double dy)
{
    if (const auto view = CurrentView())
        Propose(PannedView(view->Geometry, dx, dy, Limits(), DecimalSeparator()));
}

void PlotExplorer::Propose(std::optional<plotwerk::ViewFields> fields)
{
    // A view the fields cannot hold is not taken: the plot stays.
    if (!fields)
        return;
    BeginGesture();
    if (!FHome) {
        std::array<QString, 6> texts;
        const auto edits = ViewFields();
        for (std::size_t i = 0; i < edits.size(); ++i)
            texts[i] = edits[i]->Text();
        FHome = texts;
    }
    if (FPending) {
        // Steps a change leaves alone stay as the pending view has them.
        if (!fields->StepX)
            fields->StepX = FPending->StepX;
        if (!fields->StepY)
            fields->StepY = FPending->StepY;
    }
    FPending = std::move(fields);
    if (FApplyTimer.isActive())
        return;
    // At most one redraw per refresh of the screen: changes arriving
    // faster are merged into the pending view.
    const QScreen* screen = FBox->screen();
    const double rate = screen && screen->refreshRate() > 0 ? screen->refreshRate() : 60;
    const int frame = static_cast<int>(std::ceil(1000 / rate));
    FApplyTimer.start(std::max<qint64>(0, frame - FSinceRender.elapsed()));
}

void PlotExplorer::ApplyPending()
{
    if (!FPending)
        return;
    const plotwerk::ViewFields fields = *FPending;
    FPending.reset();
    const auto edits = ViewFields();
    std::array<QString, 6> texts;
    const RoundedValue* values[] = {&fields.MinX,
                                    &fields.MaxX,
                                    &fields.MinY,
                                    &fields.MaxY,
                                    fields.StepX ? &*fields.StepX : nullptr,
                                    fields.StepY ? &*fields.StepY : nullptr};
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = values[i] ? QString::fromStdString(values[i]->Text) : edits[i]->Text();
    WriteFields(texts);
    if (!FDragStart)
        EndGesture();
}

void PlotExplorer::WriteFields(const std::array<QString, 6>& texts)
{
    const auto edits = ViewFields();
    {
        // The fields' own signals would redraw once per field.
        FWriting = true;
        std::vector<QSignalBlocker> blockers;
        blockers.reserve(edits.size());
        for (std::size_t i = 0; i < edits.size(); ++i) {
            blockers.emplace_back(edits[i]);
            edits[i]->SetText(texts[i]);
        }
        FWriting = false;
    }
    FSinceRender.restart();
    FHost.RedrawPlot();
    ShowTrace();
}

void PlotExplorer::ResetView()
{
    if (!FHome)
        return;
    FApplyTimer.stop();
    FPending.reset();
    BeginGesture();
    const std::array<QString, 6> home = *FHome;
    FHome.reset();
    WriteFields(home);
    EndGesture();
}

void PlotExplorer::BeginGesture()
{
    if (FInGesture)
        return;
    FInGesture = true;
    emit ViewGestureStarted();
}

void PlotExplorer::EndGesture()
{
    UpdateActions();
    if (!FInGesture)
        return;
    FInGesture = false;
    emit ViewGestureFinished();
}

void PlotExplorer::UpdateActions()
{
    if (FReset)
        FReset->setEnabled(CanReset());
}

} // namespace plotwerk
