// The box shown when the web address cannot be opened.
#include "app/about/open_failure.h"

#include <QMessageBox>

namespace plotwerk {

// Builds and shows the warning for an address that could not be opened; ShowOpenFailure takes its
// text from OpenFailureMessage, so the wording can be had without a box.
QString OpenFailureMessage(const QString& address)
{
    return QStringLiteral("Die Internetadresse %1 konnte nicht geöffnet werden: Es ist kein "
                          "Webbrowser eingerichtet, der sie öffnen kann. Bitte öffnen Sie die "
                          "Adresse selbst in einem Webbrowser.")
        .arg(address);
}

void ShowOpenFailure(QWidget* parent, const QString& address)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Plotwerk"), OpenFailureMessage(address),
                    QMessageBox::Ok, parent);
    // Blocks until the user closes the box.
    box.exec();
}

} // namespace plotwerk
