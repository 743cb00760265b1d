// Closes a menu bar's menu with Escape.
#include "widgets/menu_escape.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace plotwerk {

namespace {

// The menu bar the menu drops from, if it is one of a menu bar's menus.
QMenuBar* DroppedFrom(const QMenu* menu)
{
    for (QObject* owner : menu->menuAction()->associatedObjects())
        if (auto* bar = qobject_cast<QMenuBar*>(owner))
            return bar;
    return nullptr;
}

} // namespace

bool MenuEscape::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier)
        return false;
    auto* menu = qobject_cast<QMenu*>(watched);
    if (menu == nullptr || !menu->isVisible())
        return false;
    const QMenuBar* bar = DroppedFrom(menu);
    // A menu reached from the keyboard (F10, Alt) keeps Qt's way back to the
    // menu bar, which holds the focus then.
    if (bar == nullptr || QApplication::focusWidget() == bar)
        return false;
    menu->hide();
    return true;
}

} // namespace plotwerk
