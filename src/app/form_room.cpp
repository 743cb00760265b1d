// The form's room in the window: its height with and without the sideways
// scroll bar, the window's minimum size, and the window widened for a dock.
#include "app/form_room.h"

#include <QApplication>
#include <QDockWidget>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace plotwerk {

namespace {

// Space left around a control scrolled to, as the panel's left margin.
constexpr int kFormMargin = 8;
// The least of the plot the window keeps showing.
constexpr int kPlotMinimum = 64;

bool Docked(const QDockWidget* dock) { return dock->isVisible() && !dock->isFloating(); }

bool Sideways(const QMainWindow* window, QDockWidget* dock)
{
    const Qt::DockWidgetArea area = window->dockWidgetArea(dock);
    return area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea;
}

} // namespace

QRect WidenedWithin(const QRect& frame, int extra, const QRect& available)
{
    const int width = std::min(frame.width() + extra, available.width());
    if (width <= frame.width())
        return frame;
    int left = frame.left();
    if (left + width > available.left() + available.width())
        left = std::max(available.left(), available.left() + available.width() - width);
    return QRect(left, frame.top(), width, frame.height());
}

FormRoom::FormRoom(QMainWindow* window, QScrollArea* form)
    : QObject(window), FWindow(window), FForm(form)
{
    // The panel places its controls itself: its width is that of the
    // controls with the margin the first of them keeps on the left.
    QWidget* panel = form->widget();
    int right = 0;
    for (QWidget* control : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        right = std::max(right, control->geometry().right() + 1);
    panel->setMinimumWidth(right + kFormMargin);
    form->installEventFilter(this);
    window->installEventFilter(this);
    window->centralWidget()->installEventFilter(this);
    for (QDockWidget* dock : window->findChildren<QDockWidget*>())
        Watch(dock);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { ShowFocused(now); });
    FitFormHeight();
    UpdateMinimum();
}

void FormRoom::Watch(QDockWidget* dock)
{
    if (std::find(FDocks.begin(), FDocks.end(), dock) != FDocks.end())
        return;
    FDocks.emplace_back(dock);
    dock->installEventFilter(this);
    connect(dock, &QDockWidget::topLevelChanged, this, [this, dock](bool floating) {
        if (floating)
            DockHidden(dock);
        else if (dock->isVisible())
            DockShown(dock);
    });
}

bool FormRoom::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == FForm && type == QEvent::Resize)
        FitFormHeight();
    else if (watched == FWindow->centralWidget() && type == QEvent::Resize && FWindowShown) {
        // A dock being shown (no longer hidden, not yet visible) has the
        // window's layout make room for it before its show event: the
        // form's width before that is what the window widens back to.
        for (QDockWidget* dock : FWindow->findChildren<QDockWidget*>())
            if (!dock->isHidden() && !dock->isVisible() && !dock->isFloating())
                FCentralBefore.try_emplace(dock,
                                           static_cast<QResizeEvent*>(event)->oldSize().width());
    } else if (watched == FWindow &&
               (type == QEvent::ChildAdded || type == QEvent::ChildPolished)) {
        // A dock made with the window as its parent is a dock only once
        // constructed, when it is polished; one added later, at once.
        if (auto* dock = qobject_cast<QDockWidget*>(static_cast<QChildEvent*>(event)->child()))
            Watch(dock);
    } else if (watched == FWindow && (type == QEvent::Show || type == QEvent::Hide)) {
        if (!event->spontaneous())
            FWindowShown = type == QEvent::Show;
        UpdateMinimum();
    } else if (watched == FWindow && (type == QEvent::StyleChange || type == QEvent::FontChange)) {
        UpdateMinimum();
    } else if (auto* dock = qobject_cast<QDockWidget*>(watched); dock && !event->spontaneous()) {
        // Spontaneous ones come from the window system (minimised, a
        // floating dock's own window): nobody opened or closed the dock.
        if (type == QEvent::Show && !dock->isFloating())
            DockShown(dock);
        else if (type == QEvent::Hide)
            DockHidden(dock);
    }
    return false;
}

void FormRoom::ShowFocused(QWidget* focused)
{
    // The whole control the focus went to, a numeric field with its spin
    // button, with the panel's margin beside it.
    QWidget* panel = FForm->widget();
    QWidget* control = focused;
    while (control && control->parentWidget() != panel)
        control = control->parentWidget();
    if (control)
        FForm->ensureWidgetVisible(control, kFormMargin, 0);
}

void FormRoom::FitFormHeight()
{
    // The scroll bar below the form, where it shows, adds to its height:
    // the controls keep theirs.
    const QWidget* panel = FForm->widget();
    const bool scrolls = panel->minimumWidth() > FForm->width();
    const int height =
        panel->minimumHeight() + (scrolls ? FForm->horizontalScrollBar()->sizeHint().height() : 0);
    if (FForm->minimumHeight() != height || FForm->maximumHeight() != height)
        FForm->setFixedHeight(height);
}

QSize FormRoom::MinimumFormSize() const
{
    const QWidget* panel = FForm->widget();
    int widest = 0;
    for (const QWidget* control : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        widest = std::max(widest, control->width());
    return QSize(widest + 2 * kFormMargin, panel->minimumHeight() +
                                               FForm->horizontalScrollBar()->sizeHint().height() +
                                               kPlotMinimum);
}

QSize FormRoom::MinimumWindowSize() const
{
    const QSize form = MinimumFormSize();
    const int bars = FWindow->menuBar()->sizeHint().height() +
                     (FWindow->statusBar() ? FWindow->statusBar()->sizeHint().height() : 0);
    int width = std::max(FWindow->menuBar()->sizeHint().width(), form.width());
    int height = bars + form.height();
    const int separator =
        FWindow->style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, FWindow);
    for (QDockWidget* dock : FWindow->findChildren<QDockWidget*>()) {
        if (!Docked(dock))
            continue;
        const QSize least = dock->minimumSizeHint().expandedTo(dock->minimumSize());
        if (Sideways(FWindow, dock)) {
            width = std::max(width, form.width() + least.width() + separator);
            height = std::max(height, bars + least.height());
        } else
            height += least.height() + separator;
    }
    return QSize(width, height);
}

void FormRoom::UpdateMinimum()
{
    // The form keeps its least width beside a dock too, wherever the
    // separator is dragged.
    const QSize least = MinimumFormSize();
    FWindow->centralWidget()->setMinimumSize(least);
    FWindow->setMinimumSize(MinimumWindowSize());
}

void FormRoom::DockShown(QDockWidget* dock)
{
    // The window's layout has given the dock its share already, taken
    // from the form as the dock was on its way (see eventFilter).
    const auto before = FCentralBefore.find(dock);
    const int centralBefore =
        before != FCentralBefore.end() ? before->second : FWindow->centralWidget()->width();
    FCentralBefore.clear();
    const QRect windowBefore = FWindow->geometry();
    UpdateMinimum();
    if (!FWindowShown || !Sideways(FWindow, dock) ||
        (FWindow->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    // Once the window has taken its new minimum size.
    QTimer::singleShot(0, this,
                       [this, dock = QPointer<QDockWidget>(dock), centralBefore, windowBefore] {
                           if (dock && Docked(dock))
                               Widen(dock, centralBefore, windowBefore);
                       });
}

void FormRoom::Widen(QDockWidget* dock, int centralBefore, const QRect& before)
{
    const QScreen* screen = FWindow->screen();
    if (!screen)
        return;
    // A second step where the dock, given more room, took some of it.
    for (int step = 0; step < 2; ++step) {
        FWindow->layout()->activate();
        const int extra = centralBefore - FWindow->centralWidget()->width();
        if (extra <= 0)
            break;
        const QRect now = FWindow->geometry();
        const QRect frame = FWindow->frameGeometry();
        const QRect widened = WidenedWithin(frame, extra, screen->availableGeometry());
        // The frame's borders stay as they are around the new place.
        const QRect after(widened.left() + (now.left() - frame.left()),
                          widened.top() + (now.top() - frame.top()),
                          now.width() + (widened.width() - frame.width()), now.height());
        if (after == now)
            break;
        FWindow->setGeometry(after);
    }
    if (FWindow->geometry() != before)
        FWidenings.push_back({dock, before, FWindow->geometry()});
}

void FormRoom::DockHidden(QDockWidget* dock)
{
    // Hidden already: counted out of the minimum.
    UpdateMinimum();
    const auto widening = std::find_if(FWidenings.begin(), FWidenings.end(),
                                       [dock](const Widening& w) { return w.Dock == dock; });
    if (widening == FWidenings.end())
        return;
    const Widening done = *widening;
    FWidenings.erase(widening);
    if (FWindowShown && FWindow->geometry() == done.After)
        FWindow->setGeometry(done.Before);
}

} // namespace plotwerk
