// The paint box's pointer, wheel, pinch and keys: the status bar's
// coordinates, the trace and its ring, and the zoom and pan they ask for.
#include "explore/plot_explorer.h"

#include "formula/decimal_separator.h"
#include "settings/qt_colors.h"
#include "widgets/spin_edit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace plotwerk {

namespace {

// The ring's radius in logical pixels.
constexpr double kRingRadius = 4;

// Compares the bounds exactly, so the smallest change of a range counts as a new view. The terms
// are left out because Tracer tests them separately: a new formula must rebuild the tracer without
// moving the trace.
bool SameRanges(const PlotSettings& a, const PlotSettings& b)
{
    return a.MinX == b.MinX && a.MaxX == b.MaxX && a.MinY == b.MinY && a.MaxY == b.MaxY;
}

} // namespace

// Events arrive in logical pixels while curves and geometry count device pixels: at a ratio of 2,
// the point (10, 5) becomes (20, 10).
QPointF PlotExplorer::DevicePoint(QPointF logical) const { return logical * FHost.PixelRatio(); }

// Builds the tracer on demand and keeps it until plot size, ranges or terms differ. A rebuild
// destroys the previous object, so callers fetch the pointer anew and don't store it. The call can
// also change FTrace, whose x is recomputed after a change of view.
const CurveTrace* PlotExplorer::Tracer()
{
    const QSize pixels = FHost.PlotPixels();
    if (pixels.isEmpty())
        return nullptr;
    const PlotSettings settings = FHost.CurrentPlotSettings();
    const bool sameView = FTracer && FTracerSize == pixels && SameRanges(FTracerSettings, settings);
    if (!sameView || FTracerSettings.Terms != settings.Terms) {
        FTracer = std::make_unique<CurveTrace>(settings, pixels.width(), pixels.height());
        FTracerSettings = settings;
        FTracerSize = pixels;
        // In a new view the trace keeps its column, at that column's x.
        if (!sameView && FTrace)
            FTrace->Position = ColumnPosition(FTracer->Geometry(), FTrace->Position.Column);
    }
    // An unusable geometry stays cached too; callers get null until the settings or the size
    // change.
    return FTracer->Geometry().Usable() ? FTracer.get() : nullptr;
}

bool PlotExplorer::eventFilter(QObject* watched, QEvent* event)
{
    // The same object watches the box and, for the wheel, the application.
    if (event->type() != QEvent::Wheel)
        return watched == FBox && PointerEvent(event);
    // A filter on the application also sees objects that are no widgets, such as the native
    // window, so this test must come before the cast to QWidget.
    if (watched->isWidgetType()) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        auto* widget = static_cast<QWidget*>(watched);
        // Ctrl with the wheel over the plot zooms; the plain wheel keeps
        // scrolling the view, as the window does it.
        if (widget == FBox && (wheel->modifiers() & Qt::ControlModifier)) {
            // The vertical turn wins; a purely sideways one zooms as well, so (120, 0) gives 120.
            const int delta =
                wheel->angleDelta().y() != 0 ? wheel->angleDelta().y() : wheel->angleDelta().x();
            if (delta != 0)
                ZoomAt(wheel->position(), WheelZoomFactor(delta));
            // Consumed even when both deltas are 0, so that no wheel event with Ctrl scrolls the
            // view.
            return true;
        }
    }
    return false;
}

bool PlotExplorer::PointerEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Each move is measured from the press and applied to the view held then, not to the
        // previous move. Rounding in the written ranges therefore can't add up, and a move that is
        // never drawn loses nothing. Ten logical pixels from the press at a ratio of 2 pan by 20.
        if (FDragStart && FDragBase) {
            const QPointF moved = DevicePoint(mouse->position() - *FDragStart);
            Propose(PannedView(FDragBase->Geometry, moved.x(), moved.y(), Limits(),
                               DecimalSeparator()));
        }
        Hover(mouse->position());
        return false;
    }
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        FBox->setFocus(Qt::MouseFocusReason);
        // Takes pending changes into account, so a drag right after a zoom starts from the zoomed
        // view. Without a view no drag begins, but the click still sets the focus.
        FDragBase = CurrentView();
        if (FDragBase)
            FDragStart = mouse->position();
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton || !FDragStart)
            return false;
        FDragStart.reset();
        FDragBase.reset();
        // The last move of the drag is drawn now; the gesture ends with it.
        FApplyTimer.stop();
        // After a click without a move nothing may be pending, and then no redraw would end the
        // gesture.
        if (FPending)
            ApplyPending();
        else
            EndGesture();
        return true;
    case QEvent::Leave: LeaveBox(); return false;
    case QEvent::KeyPress: return KeyPressed(static_cast<QKeyEvent*>(event));
    case QEvent::NativeGesture: {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() != Qt::ZoomNativeGesture)
            return false;
        // The pinch reports a relative change: 0.1 becomes the factor 1.1, and -0.1 becomes 0.9.
        ZoomAt(gesture->position(), 1 + gesture->value());
        return true;
    }
    default: return false;
    }
}

void PlotExplorer::Hover(QPointF logical)
{
    FPointer = logical;
    const CurveTrace* tracer = Tracer();
    const QPointF device = DevicePoint(logical);
    // Rounds down instead of truncating: -0.5 must become column -1 and count as outside, where a
    // plain cast would give 0.
    const auto column = static_cast<std::int32_t>(std::floor(device.x()));
    const auto row = static_cast<std::int32_t>(std::floor(device.y()));
    // During a drag the box keeps receiving moves from beyond its edges, so the position can be
    // negative or too large.
    if (!tracer || column < 0 || row < 0 || column >= tracer->Geometry().Width ||
        row >= tracer->Geometry().Height) {
        LeaveBox();
        return;
    }
    const char separator = DecimalSeparator();
    const bool hadTrace = FTrace.has_value();
    if (hadTrace && FTrace->FromKeys) {
        // The pointer takes over: the description is the plot's again.
        FBox->setAccessibleDescription(FHost.DescribePlot());
    }
    if (const auto point = tracer->Nearest(column, row)) {
        FTrace = TraceState{point->Term, {point->X, point->Column}, false};
        FStatus->setText(QString::fromStdString(TraceText(tracer->Geometry(), *point, separator)));
    } else {
        FTrace.reset();
        FStatus->setText(
            QString::fromStdString(PointerText(tracer->Geometry(), column, row, separator)));
    }
    // Repaints when a ring has to vanish, move or appear; plain coordinates change only the status
    // bar.
    if (hadTrace || FTrace)
        FBox->update();
}

// Ends a trace the pointer made, while one moved by the keys survives and writes its text back
// after the status line was cleared.
void PlotExplorer::LeaveBox()
{
    FPointer.reset();
    if (FTrace && !FTrace->FromKeys) {
        FTrace.reset();
        FBox->update();
    }
    FStatus->clear();
    if (FTrace)
        ShowTrace();
}

bool PlotExplorer::KeyPressed(QKeyEvent* event)
{
    // Keypad and Shift are masked out, so a plus counts as plain however the keyboard produces it.
    // Shift is kept separately because it selects steps for the arrows.
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const int key = event->key();
    if (modifiers == Qt::NoModifier && (key == Qt::Key_Plus || key == Qt::Key_Minus)) {
        ZoomAtCentre(key == Qt::Key_Plus ? kZoomPerNotch : 1 / kZoomPerNotch);
        return true;
    }
    if (modifiers == Qt::ControlModifier && !shift) {
        // A tenth of the range in the arrow's direction comes into view.
        const QSize pixels = FHost.PlotPixels();
        // PanBy moves the content, so the signs run against the arrows: with 800 columns, Left
        // shifts the plot 80 to the right and uncovers smaller x.
        const double dx = pixels.width() / 10.0;
        const double dy = pixels.height() / 10.0;
        switch (key) {
        case Qt::Key_Left: PanBy(dx, 0); return true;
        case Qt::Key_Right: PanBy(-dx, 0); return true;
        case Qt::Key_Up: PanBy(0, dy); return true;
        case Qt::Key_Down: PanBy(0, -dy); return true;
        default: return false;
        }
    }
    if (modifiers != Qt::NoModifier)
        return false;
    switch (key) {
    case Qt::Key_Left: MoveTrace(-1, shift, 0); return true;
    case Qt::Key_Right: MoveTrace(1, shift, 0); return true;
    case Qt::Key_Up: MoveTrace(0, false, 1); return true;
    case Qt::Key_Down: MoveTrace(0, false, -1); return true;
    case Qt::Key_Escape:
        // Without a trace Escape is passed on, so that it keeps its meaning elsewhere.
        if (!FTrace)
            return false;
        EndTrace();
        return true;
    default: return false;
    }
}

// The first key press only places the trace; later ones move it. A change of curve keeps the x and
// the column.
void PlotExplorer::MoveTrace(int direction, bool byStep, int curves)
{
    const CurveTrace* tracer = Tracer();
    if (!tracer)
        return;
    const ViewGeometry& view = tracer->Geometry();
    if (!FTrace) {
        // Starts where the pointer is, else in the middle, on the first curve.
        const std::int64_t column =
            FPointer ? static_cast<std::int64_t>(std::floor(DevicePoint(*FPointer).x()))
                     : view.Width / 2;
        // The search starts from curve 2, the last, so that a step up comes round to curve 0
        // first. With no curve drawn there is no trace.
        const auto term = tracer->NextDrawn(2, 1);
        if (!term)
            return;
        FTrace = TraceState{*term, ColumnPosition(view, column), true};
    } else {
        FTrace->FromKeys = true;
        if (byStep && direction != 0)
            FTrace->Position = StepPosition(
                view, FTrace->Position, static_cast<double>(ViewFields()[4]->Value()), direction);
        else if (direction != 0)
            FTrace->Position =
                ColumnPosition(view, std::int64_t(FTrace->Position.Column) + direction);
        if (curves != 0)
            if (const auto term = tracer->NextDrawn(FTrace->Term, curves))
                FTrace->Term = *term;
    }
    ShowTrace();
}

void PlotExplorer::ShowTrace()
{
    if (!FTrace)
        return;
    const CurveTrace* tracer = Tracer();
    // The curve may have gone since the trace was set, for instance when its term was changed; the
    // trace then ends.
    if (!tracer || !tracer->Drawn(FTrace->Term)) {
        EndTrace();
        return;
    }
    const QString text = QString::fromStdString(TraceText(
        tracer->Geometry(), tracer->At(FTrace->Term, FTrace->Position), DecimalSeparator()));
    FStatus->setText(text);
    // Screen readers hear each new value of the trace the keys move.
    if (FTrace->FromKeys)
        FBox->setAccessibleDescription(text);
    FBox->update();
}

void PlotExplorer::EndTrace()
{
    // Read before the reset, which discards the flag.
    const bool fromKeys = FTrace && FTrace->FromKeys;
    FTrace.reset();
    FStatus->clear();
    if (fromKeys)
        FBox->setAccessibleDescription(FHost.DescribePlot());
    FBox->update();
}

void PlotExplorer::PaintOverlay(QPainter& painter)
{
    // Drawn over the copy of the plot on the screen only: the bitmap that
    // exports, copies and prints use never holds it.
    if (!FTrace)
        return;
    const CurveTrace* tracer = Tracer();
    if (!tracer || !tracer->Drawn(FTrace->Term))
        return;
    const TracePoint point = tracer->At(FTrace->Term, FTrace->Position);
    // Where the curve has no point or runs outside the height, only the ring is left out; the
    // trace itself stays.
    if (!point.OnCurve || point.Row < 0 || point.Row >= tracer->Geometry().Height)
        return;
    const double ratio = FHost.PixelRatio();
    // Half a pixel leads to the pixel's centre, and the division back to the painter's logical
    // units: column 100 at a ratio of 2 gives 50.25.
    const QPointF centre((point.Column + 0.5) / ratio, (point.Row + 0.5) / ratio);
    const PlotSettings settings = FHost.CurrentPlotSettings();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ToQColor(settings.CurveColors[std::size_t(point.Term)]), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, kRingRadius, kRingRadius);
    painter.restore();
}

} // namespace plotwerk
