// The undo history's wiring: each control's change signal records a step,
// the two menu items take steps back and forth, and an application event
// filter routes the undo keys and the text fields' context menus to them.
#include "document_window/undo_wiring.h"

#include "session/undo_history.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>

#include <memory>

namespace plotwerk {

namespace {

enum class UndoKey { None, Undo, Redo };

UndoKey KeyOf(QKeyEvent& event)
{
    // The platform's own keys for the two, and the three the menu shows.
    if (event.matches(QKeySequence::Undo))
        return UndoKey::Undo;
    if (event.matches(QKeySequence::Redo))
        return UndoKey::Redo;
    const Qt::KeyboardModifiers mods =
        event.modifiers() &
        (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    if (mods == Qt::ControlModifier && event.key() == Qt::Key_Z)
        return UndoKey::Undo;
    if ((mods == Qt::ControlModifier && event.key() == Qt::Key_Y) ||
        (mods == (Qt::ControlModifier | Qt::ShiftModifier) && event.key() == Qt::Key_Z))
        return UndoKey::Redo;
    return UndoKey::None;
}

// The entry of a field's own menu that calls the field's slot (undo or
// redo), found by what it does, not where it stands; its link to the field
// is cut on the way.
QAction* TakeFieldEntry(const QMenu& menu, QLineEdit* field, void (QLineEdit::*slot)(),
                        const char* slotSignature)
{
    for (QAction* entry : menu.actions())
        if (QObject::disconnect(entry, &QAction::triggered, field, slot) ||
            QObject::disconnect(entry, SIGNAL(triggered()), field, slotSignature))
            return entry;
    return nullptr;
}

} // namespace

UndoWiring::UndoWiring(const DocumentWindow& window)
    : QObject(window.Window), FWindow(window), FHistory(*window.History)
{
    UndoAction = new QAction(QStringLiteral("&Rückgängig"), window.Window);
    UndoAction->setObjectName(QStringLiteral("Rueckgaengig1"));
    UndoAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    RedoAction = new QAction(QStringLiteral("&Wiederholen"), window.Window);
    RedoAction->setObjectName(QStringLiteral("Wiederholen1"));
    RedoAction->setShortcuts(
        {QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))});
    QAction* first = window.EditMenu->actions().value(0);
    window.EditMenu->insertActions(first, {UndoAction, RedoAction});
    window.EditMenu->insertSeparator(first);
    // Showing a step redraws the plot, which may fail like any redraw: the
    // error goes to the error box without unwinding through the toolkit.
    connect(UndoAction, &QAction::triggered, this,
            Guarded(FWindow.ReportError, [this] { UndoClick(); }));
    connect(RedoAction, &QAction::triggered, this,
            Guarded(FWindow.ReportError, [this] { RedoClick(); }));
    // A field touched ends the typing step of the field before.
    connect(qApp, &QApplication::focusChanged, this, [this] { FHistory.BreakMerge(); });
    qApp->installEventFilter(this);
    Refresh();
}

void UndoWiring::Touched(const QString& name, const QString& mergeKey)
{
    FHistory.Record(FWindow.Document(), name.toStdString(), mergeKey.toStdString());
    Refresh();
    emit changed();
}

void UndoWiring::BeginGesture(const QString& name) { FHistory.BeginGesture(name.toStdString()); }

void UndoWiring::EndGesture()
{
    FHistory.EndGesture();
    Refresh();
}

void UndoWiring::UndoClick()
{
    if (FHistory.CanUndo())
        ShowStep(FHistory.Undo());
}

void UndoWiring::RedoClick()
{
    if (FHistory.CanRedo())
        ShowStep(FHistory.Redo());
}

void UndoWiring::ShowStep(const PlotDocument& shown)
{
    // The history has moved first, so that a redraw that fails still
    // leaves the menu and the caption right.
    Refresh();
    emit changed();
    FWindow.SetControls(shown);
    FWindow.Redraw();
}

void UndoWiring::Refresh()
{
    const UndoHistory& history = FHistory;
    UndoAction->setEnabled(history.CanUndo());
    UndoAction->setText(
        history.CanUndo()
            ? QStringLiteral("&Rückgängig: %1").arg(QString::fromStdString(history.UndoName()))
            : QStringLiteral("&Rückgängig"));
    RedoAction->setEnabled(history.CanRedo());
    RedoAction->setText(
        history.CanRedo()
            ? QStringLiteral("&Wiederholen: %1").arg(QString::fromStdString(history.RedoName()))
            : QStringLiteral("&Wiederholen"));
}

bool UndoWiring::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::ContextMenu)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != FWindow.Window)
        return false;
    if (type == QEvent::ContextMenu) {
        auto* field = qobject_cast<QLineEdit*>(widget);
        return field && ShowFieldMenu(field, event);
    }
    const UndoKey key = KeyOf(*static_cast<QKeyEvent*>(event));
    if (key == UndoKey::None)
        return false;
    // A text field claims these keys for its own undo before the window's
    // shortcuts are looked at; kept from it, the menu item's shortcut acts.
    // A key press that still arrives (nothing to undo) is dropped, so the
    // field never undoes on its own.
    if (type == QEvent::KeyPress) {
        QAction* action = key == UndoKey::Undo ? UndoAction : RedoAction;
        if (action->isEnabled())
            action->trigger();
    }
    return true;
}

bool UndoWiring::ShowFieldMenu(QLineEdit* field, QEvent* event)
{
    // The field's own menu with the window's undo items in place of the
    // field's.
    if (field->isReadOnly())
        return false;
    std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
    QAction* const undo = TakeFieldEntry(*menu, field, &QLineEdit::undo, SLOT(undo()));
    QAction* const redo = TakeFieldEntry(*menu, field, &QLineEdit::redo, SLOT(redo()));
    if (!undo || !redo)
        return false;
    menu->insertAction(undo, UndoAction);
    menu->insertAction(redo, RedoAction);
    menu->removeAction(undo);
    menu->removeAction(redo);
    menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
    return true;
}

} // namespace plotwerk
