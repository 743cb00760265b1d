// The undo history's wiring: each control's change signal records a step,
// the two menu items take steps back and forth, and an application event
// filter routes the undo keys and the text fields' context menus to them.
#include "app/undo_wiring.h"

#include "app/analysis_panel.h"
#include "app/analysis_side.h"
#include "app/main_form.h"
#include "app/plot_explorer.h"
#include "app/plotwerk_application.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

#include <exception>
#include <utility>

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

} // namespace

UndoWiring::UndoWiring(TMainForm& form) : QObject(&form), FForm(form)
{
    UndoAction = new QAction(QStringLiteral("Rückgängig"), &form);
    UndoAction->setObjectName(QStringLiteral("Rueckgaengig1"));
    UndoAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    RedoAction = new QAction(QStringLiteral("Wiederholen"), &form);
    RedoAction->setObjectName(QStringLiteral("Wiederholen1"));
    RedoAction->setShortcuts(
        {QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))});
    QAction* first = form.Bearbeiten1->actions().value(0);
    form.Bearbeiten1->insertActions(first, {UndoAction, RedoAction});
    form.Bearbeiten1->insertSeparator(first);
    // Showing a step redraws the plot, which may fail like any redraw: the
    // error goes to the error box without unwinding through the toolkit.
    const auto guarded = [this](void (UndoWiring::*step)()) {
        return [this, step] {
            try {
                (this->*step)();
            } catch (...) {
                ReportHandlerError(std::current_exception());
            }
        };
    };
    connect(UndoAction, &QAction::triggered, this, guarded(&UndoWiring::UndoClick));
    connect(RedoAction, &QAction::triggered, this, guarded(&UndoWiring::RedoClick));
    ConnectControls();
    // A field touched ends the typing step of the field before.
    connect(qApp, &QApplication::focusChanged, this, [this] { FForm.History.BreakMerge(); });
    qApp->installEventFilter(this);
    Refresh();
}

void UndoWiring::ConnectControls()
{
    TMainForm& f = FForm;
    // Typing merges into one step per field; every other control's change
    // is a step of its own.
    const std::pair<QLineEdit*, QString> terms[] = {{f.Edit1, QStringLiteral("Formel 1")},
                                                    {f.Edit2, QStringLiteral("Formel 2")},
                                                    {f.Edit3, QStringLiteral("Formel 3")}};
    for (const auto& [field, name] : terms)
        connect(field, &QLineEdit::textChanged, this, [this, name = name] { Touched(name, name); });
    const std::pair<SpinEdit*, QString> numbers[] = {
        {f.minx, QStringLiteral("Min x")},         {f.MinY, QStringLiteral("Min y")},
        {f.MaxX, QStringLiteral("Max x")},         {f.MaxY, QStringLiteral("Max y")},
        {f.stepx, QStringLiteral("Einteilung X")}, {f.stepy, QStringLiteral("Einteilung Y")},
        {f.DickEd, QStringLiteral("Liniendicke")}, {f.BreitEd, QStringLiteral("Diagrammbreite")},
        {f.HochEd, QStringLiteral("Diagrammhöhe")}};
    for (const auto& [field, name] : numbers)
        connect(field, &SpinEdit::changed, this, [this, name = name] { Touched(name, name); });
    const std::pair<QCheckBox*, QString> boxes[] = {
        {f.AutoSize, QStringLiteral("Diagrammbreite automatisch")},
        {f.ShowAchsen, QStringLiteral("Achsen zeigen")},
        {f.ShowValues, QStringLiteral("Einteilung zeigen")},
        {f.GitterCheck, QStringLiteral("Gitter zeigen")},
        {f.DrawTermsCheck, QStringLiteral("Funktionsterme aufdrucken")}};
    for (const auto& [box, name] : boxes)
        connect(box, &QCheckBox::toggled, this, [this, name = name] { Touched(name, {}); });
    // The analysis panel's boxes: the same "f′" thrice, so named after the
    // formula each belongs to.
    for (std::size_t i = 0; i < f.Analysis->Panel->DerivativeBoxes.size(); ++i)
        connect(f.Analysis->Panel->DerivativeBoxes[i], &QCheckBox::toggled, this,
                [this, name = QStringLiteral("f′ (Formel %1)").arg(i + 1)] { Touched(name, {}); });
    connect(f.Analysis->Panel->MarksInPrints, &QCheckBox::toggled, this,
            [this] { Touched(QStringLiteral("Punkte im Diagramm"), {}); });
    // The swatches and the font button record once their dialog has closed:
    // these connections follow the window's own, which run the dialog.
    for (ColorSwatch* swatch : {f.Shape1, f.Shape2, f.Shape3, f.Shape4, f.Shape5, f.Shape6}) {
        const QString name = swatch->accessibleName();
        connect(swatch, &ColorSwatch::mouseDown, this, [this, name = name] { Touched(name, {}); });
        connect(swatch, &ColorSwatch::activated, this, [this, name = name] { Touched(name, {}); });
    }
    connect(f.FontBtn, &QPushButton::clicked, this,
            [this] { Touched(QStringLiteral("Schriftart"), {}); });
    // A zoom or drag writes the ranges (and steps) in one burst with their
    // signals blocked: the whole gesture is one step.
    const QString view = QStringLiteral("Ansicht");
    connect(f.Explorer, &PlotExplorer::ViewGestureStarted, this,
            [this, view] { FForm.BeginGesture(view); });
    connect(f.Explorer, &PlotExplorer::ViewGestureFinished, this, [this, view] {
        Touched(view, {});
        FForm.EndGesture();
    });
}

void UndoWiring::Touched(const QString& name, const QString& mergeKey)
{
    FForm.History.Record(FForm.CurrentDocument(), name.toStdString(), mergeKey.toStdString());
    Refresh();
    emit changed();
}

void UndoWiring::UndoClick()
{
    if (!FForm.History.CanUndo())
        return;
    // The history first, so that a redraw that fails still leaves the menu
    // and the caption right.
    const PlotDocument& shown = FForm.History.Undo();
    Refresh();
    emit changed();
    FForm.ShowDocument(shown);
}

void UndoWiring::RedoClick()
{
    if (!FForm.History.CanRedo())
        return;
    // The history first, so that a redraw that fails still leaves the menu
    // and the caption right.
    const PlotDocument& shown = FForm.History.Redo();
    Refresh();
    emit changed();
    FForm.ShowDocument(shown);
}

void UndoWiring::Refresh()
{
    const UndoHistory& history = FForm.History;
    UndoAction->setEnabled(history.CanUndo());
    UndoAction->setText(
        history.CanUndo()
            ? QStringLiteral("Rückgängig: %1").arg(QString::fromStdString(history.UndoName()))
            : QStringLiteral("Rückgängig"));
    RedoAction->setEnabled(history.CanRedo());
    RedoAction->setText(
        history.CanRedo()
            ? QStringLiteral("Wiederholen: %1").arg(QString::fromStdString(history.RedoName()))
            : QStringLiteral("Wiederholen"));
}

bool UndoWiring::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::ContextMenu)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != &FForm)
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
    std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
    const QList<QAction*> own = menu->actions();
    // The field's undo and redo are the menu's first two items while the
    // field can be edited (newer Qt versions also name them).
    if (field->isReadOnly() || own.size() < 2)
        return false;
    menu->insertActions(own[0], {UndoAction, RedoAction});
    menu->removeAction(own[0]);
    menu->removeAction(own[1]);
    menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
    return true;
}

} // namespace plotwerk

namespace plotwerk {

void TMainForm::BeginGesture(const QString& name) { History.BeginGesture(name.toStdString()); }

void TMainForm::EndGesture()
{
    History.EndGesture();
    Undo->Refresh();
}

} // namespace plotwerk
