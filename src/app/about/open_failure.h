// What the about box says when the maker's web address cannot be opened:
// without a browser or a handler for the address a click on the link button
// would otherwise do nothing, and the user would not know why.
#pragma once

#include <QString>

class QWidget;

namespace plotwerk {

// The message, naming the address so that the user can open it by hand.
QString OpenFailureMessage(const QString& address);

// The message in a modal box (caption "Plotwerk", warning icon, OK button).
void ShowOpenFailure(QWidget* parent, const QString& address);

} // namespace plotwerk
