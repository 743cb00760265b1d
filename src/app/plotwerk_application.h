// The application object: titles the program and is the one place where an
// error that leaves an event handler is caught and shown.
#pragma once

#include "settings/locale_separator.h"

#include <QApplication>

#include <exception>

namespace plotwerk {

class PlotwerkApplication : public QApplication {
    Q_OBJECT
public:
    PlotwerkApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the error box at once, or right after the paint in progress:
    // a modal loop must not start while a widget is being painted.
    void ReportError(const QString& message);

    // How many error boxes have been opened so far.
    int ErrorBoxCount() const { return FErrorBoxCount; }

private:
    void ShowNow(const QString& message);

    int FPaintDepth = 0;
    int FErrorBoxCount = 0;
};

// Hands an error caught at the edge of the toolkit to the error box of the
// application (shown at once, or right after the paint in progress). The
// toolkit's own code is not built for exceptions, so errors of handlers
// connected to its signals and paints end here instead of unwinding
// through it; notify() catches whatever else leaves an event handler.
void ReportHandlerError(std::exception_ptr error);

} // namespace plotwerk
