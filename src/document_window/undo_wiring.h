// "Rückgängig" and "Wiederholen" in the menu "Bearbeiten": every change of a
// setting becomes a step of the window's undo history, named after its
// control, and the keys Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z act on that history
// wherever the focus is in the window, inside a text field too, whose own
// undo never acts. The window names the controls whose changes are steps
// (RecordOn).
#pragma once

#include "document_window/document_window.h"

#include <QObject>
#include <QString>

class QAction;
class QLineEdit;

namespace plotwerk {

class UndoWiring : public QObject {
    Q_OBJECT
public:
    // Adds the two items to the window's menu "Bearbeiten"; owned by the
    // window.
    explicit UndoWiring(const DocumentWindow& window);

    QAction* UndoAction = nullptr;
    QAction* RedoAction = nullptr;

    // Brings the two menu items up to date with the history.
    void Refresh();

    // Each `signal` of `sender` records a step called name; steps of one
    // non-empty mergeKey in a row are one step (typing in one field).
    template <class Sender, class Signal>
    void RecordOn(Sender* sender, Signal signal, const QString& name, const QString& mergeKey = {})
    {
        connect(sender, signal, this, [this, name, mergeKey] { Touched(name, mergeKey); });
    }
    // Records a step called name now.
    void Touched(const QString& name, const QString& mergeKey = {});

    // A zoom or drag of the view writes several settings in a burst: every
    // change between these two calls is one step called name.
    void BeginGesture(const QString& name);
    void EndGesture();

signals:
    // The history changed: a step, an undo or a redo.
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UndoClick();
    void RedoClick();
    // The controls set to the step the history has just moved to.
    void ShowStep(const PlotDocument& shown);
    bool ShowFieldMenu(QLineEdit* field, QEvent* event);

    DocumentWindow FWindow;
    UndoHistory& FHistory;
};

} // namespace plotwerk
