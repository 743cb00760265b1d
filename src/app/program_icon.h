// The program's icon: the one the package installs into the desktop's icon
// theme, so that the windows wear the same picture as the menu entry.
#pragma once

#include <QIcon>
#include <QString>

namespace plotwerk {

// The name under which the package installs the icon (and the menu entry).
QString ProgramIconName();

// The installed theme icon when the desktop's theme has it, else the same
// pictures built into the program, so that a build that was never installed
// shows it too.
QIcon ProgramIcon();

} // namespace plotwerk
