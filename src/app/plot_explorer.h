// Exploring the plot in the window: the coordinates and the trace under the
// pointer in the status bar, the trace moved with the keys, zoom and pan
// with wheel, drag, pinch, keys and the menu "Ansicht". The range fields
// stay the one place the view lives: every zoom and pan writes them. The
// arithmetic is in src/view; this class only feeds it events and writes
// its answers.
#pragma once

#include "view/curve_trace.h"
#include "view/view_change.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QTimer>

#include <array>
#include <memory>
#include <optional>

class QAction;
class QKeyEvent;
class QLabel;
class QMenu;
class QPainter;

namespace plotwerk {

class SpinEdit;
class TMainForm;

class PlotExplorer : public QObject {
    Q_OBJECT
public:
    explicit PlotExplorer(TMainForm& form);
    ~PlotExplorer() override;

    // The status bar's line about the point under the pointer or the trace.
    QLabel* Status() const { return FStatus; }
    QMenu* ViewMenu() const { return FMenu; }
    QAction* ZoomInAction() const { return FZoomIn; }
    QAction* ZoomOutAction() const { return FZoomOut; }
    QAction* ResetAction() const { return FReset; }

    // Zoom by `factor` (above 1 closer) around the view's centre or a point
    // of the paint box in logical pixels.
    void ZoomAtCentre(double factor);
    void ZoomAt(QPointF logical, double factor);
    // Moves what lies at a point by a distance in device pixels.
    void PanBy(double dx, double dy);
    // Back to the ranges in force before the first zoom or pan since the
    // user last typed a range.
    void ResetView();
    bool CanReset() const { return FHome.has_value(); }

    // The trace, as the keys move it: a curve (0 to 2) at a column.
    struct TraceState {
        int Term = 0;
        std::int32_t Column = 0;
        bool FromKeys = false;
    };
    const std::optional<TraceState>& Trace() const { return FTrace; }

signals:
    // One zoom or pan, from its first change to the redraw of its last (a
    // drag from press to release, a burst of wheel notches until drawn).
    void ViewGestureStarted();
    void ViewGestureFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct ViewState {
        ViewGeometry Geometry;
        double StepX = 1, StepY = 1;
    };
    // The view as the next redraw will show it: pending changes included.
    std::optional<ViewState> CurrentView() const;
    ViewLimits Limits() const;
    std::array<SpinEdit*, 6> ViewFields() const;
    void Propose(std::optional<plotwerk::ViewFields> fields);
    void ApplyPending();
    void WriteFields(const std::array<QString, 6>& texts);
    void BeginGesture();
    void EndGesture();
    void UpdateActions();

    // Pointer and keys (plot_pointer.cpp).
    bool PointerEvent(QEvent* event);
    bool KeyPressed(QKeyEvent* event);
    void Hover(QPointF logical);
    void LeaveBox();
    void MoveTrace(std::int32_t columns, int curves);
    void EndTrace();
    void ShowTrace();
    const CurveTrace* Tracer();
    void PaintOverlay(QPainter& painter);
    QPointF DevicePoint(QPointF logical) const;

    void CreateMenu(); // view_menu.cpp

    TMainForm& FForm;
    QLabel* FStatus = nullptr;
    QMenu* FMenu = nullptr;
    QAction* FZoomIn = nullptr;
    QAction* FZoomOut = nullptr;
    QAction* FReset = nullptr;

    std::optional<plotwerk::ViewFields> FPending;
    std::optional<std::array<QString, 6>> FHome;
    bool FWriting = false;
    bool FInGesture = false;
    QTimer FApplyTimer;
    QElapsedTimer FSinceRender;

    std::optional<QPointF> FDragStart; // logical
    std::optional<ViewState> FDragBase;
    std::optional<QPointF> FPointer; // logical, while over the box
    std::optional<TraceState> FTrace;
    std::unique_ptr<CurveTrace> FTracer;
    PlotSettings FTracerSettings;
    QSize FTracerSize;
};

} // namespace plotwerk
