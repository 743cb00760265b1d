// Escape on a menu dropped from the menu bar closes the menu and nothing
// more: the keyboard focus goes straight back to the control that had it.
// Qt would instead leave the menu bar in its keyboard mode, holding the focus,
// so the control the user was typing into lost it (a numeric field clamped
// its value as if left) and the next key went to the menu bar and was lost.
// Installed on the application as an event filter.
#pragma once

#include <QObject>

namespace plotwerk {

class MenuEscape : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace plotwerk
