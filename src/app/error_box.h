// The one error box of the program: what an error that leaves an event
// handler looks like to the user.
#pragma once

#include <QString>

class QWidget;

namespace plotwerk {

// The message as the box shows it: a full stop is added when the last
// character sorts after ".", so "x." and "x!" stay as they are.
QString WithFullStop(const QString& message);

// Caption "Plotwerk", error icon, one OK button; modal, returns when closed.
void ShowErrorBox(QWidget* parent, const QString& message);

} // namespace plotwerk
