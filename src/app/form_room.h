// Room for the settings form. Where the window is narrower than the form,
// the form scrolls sideways instead of cutting controls off; the window
// never gets so small that a control cannot be scrolled to and shown whole;
// and a panel docked beside the plot widens the window by the width it
// takes, as far as the screen allows, instead of taking it from the form.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <map>
#include <vector>

class QDockWidget;
class QMainWindow;
class QScrollArea;
class QWidget;

namespace plotwerk {

// The window's frame made wider by extra pixels within the screen's
// available area: no wider than that area (a frame already wider keeps its
// width), and moved left as far as needed to end on it.
QRect WidenedWithin(const QRect& frame, int extra, const QRect& available);

class FormRoom : public QObject {
public:
    // form: the scroll area that holds the settings panel. Watches the
    // window's dock widgets, those added later included. Owned by window.
    FormRoom(QMainWindow* window, QScrollArea* form);

    // The smallest size of the window that shows the menu bar whole, each
    // control of the form whole once scrolled to, some of the plot, the
    // status bar and every docked panel at its own minimum.
    QSize MinimumWindowSize() const;
    // The least the form (the panel and the plot below it) gets of the
    // window: the widest control with the margins, the panel's height
    // with the scroll bar, and some of the plot.
    QSize MinimumFormSize() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Watch(QDockWidget* dock);
    // Scrolls the form to the control that has the focus, however it
    // came there (the tab key, a screen reader).
    void ShowFocused(QWidget* focused);
    void FitFormHeight();
    void UpdateMinimum();
    void DockShown(QDockWidget* dock);
    void Widen(QDockWidget* dock, int centralBefore, const QRect& before);
    void DockHidden(QDockWidget* dock);

    // A widening for a dock: the window's geometry before and after, so
    // that the dock closed gives the width back while nobody has moved or
    // resized the window since.
    struct Widening {
        QPointer<QDockWidget> Dock;
        QRect Before;
        QRect After;
    };

    QMainWindow* FWindow;
    QScrollArea* FForm;
    // The window is on the screen: a dock shown with the window (its show
    // event comes first) or hidden with it is no dock opened or closed.
    bool FWindowShown = false;
    std::vector<Widening> FWidenings;
    std::vector<QPointer<QDockWidget>> FDocks; // watched
    // The form's width before a dock on its way took its share.
    std::map<QDockWidget*, int> FCentralBefore;
};

} // namespace plotwerk
