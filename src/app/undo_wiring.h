// "Rückgängig" and "Wiederholen" in the menu "Bearbeiten": every change of a
// setting becomes a step of the window's undo history, named after its
// control, and the keys Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z act on that history
// wherever the focus is in the window, inside a text field too, whose own
// undo never acts.
#pragma once

#include <QObject>
#include <QString>

class QAction;
class QLineEdit;

namespace plotwerk {

class TMainForm;

class UndoWiring : public QObject {
    Q_OBJECT
public:
    explicit UndoWiring(TMainForm& form);

    QAction* UndoAction = nullptr;
    QAction* RedoAction = nullptr;

    // Brings the two menu items up to date with the history.
    void Refresh();

signals:
    // The history changed: a step, an undo or a redo.
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectControls();
    void Touched(const QString& name, const QString& mergeKey);
    void UndoClick();
    void RedoClick();
    bool ShowFieldMenu(QLineEdit* field, QEvent* event);

    TMainForm& FForm;
};

} // namespace plotwerk
