// Exploring the plot in a window: the coordinates and the trace under the
// pointer for the status bar, the trace moved with the keys, zoom and pan
// with wheel, drag, pinch, keys and the menu "Ansicht". The range fields
// stay the one place the view lives: every zoom and pan writes them. The
// arithmetic is in src/view; this class only feeds it events and writes
// its answers. It sees the window through ExploreHost alone.
#pragma once

#include "explore/explore_host.h"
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
class QWidget;

namespace plotwerk {

class PlotExplorer : public QObject {
    Q_OBJECT
public:
    // `window` owns the explorer, its status line and its menu; the window
    // places those two.
    PlotExplorer(ExploreHost& host, QWidget* window);
    ~PlotExplorer() override;

    // The status bar's line about the point under the pointer or the trace.
    QLabel* Status() const { return FStatus; }
    // The menu "Ansicht".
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

    // The trace, as the pointer or the keys put it: a curve (0 to 2) at
    // an x and its column.
    struct TraceState {
        int Term = 0;
        TracePosition Position;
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
    // Right (+1) or left (-1) a column or, byStep, to the next multiple of
    // the x step; or to the next curve up (+1) or down (-1).
    void MoveTrace(int direction, bool byStep, int curves);
    void EndTrace();
    void ShowTrace();
    const CurveTrace* Tracer();
    void PaintOverlay(QPainter& painter);
    QPointF DevicePoint(QPointF logical) const;

    void CreateMenu(QWidget* window); // view_menu.cpp

    ExploreHost& FHost;
    QWidget* FBox = nullptr; // the host's plot widget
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
