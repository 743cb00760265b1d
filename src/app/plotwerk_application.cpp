// The application object and its catch-all for errors from event handlers.
#include "app/plotwerk_application.h"

#include "app/error_box.h"
#include "formula/decimal_separator.h"

#include <QFont>
#include <QLocale>
#include <QMetaObject>

#include <exception>

namespace plotwerk {

PlotwerkApplication::PlotwerkApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("plotwerk"));
    setApplicationDisplayName(QStringLiteral("Plotwerk"));
    // Lets desktops match the window to its menu entry and icon.
    setDesktopFileName(QStringLiteral("de.vantlo.plotwerk"));
    // The window's controls sit at fixed positions made for a narrow 8-point
    // bitmap face. Fontconfig's usual stand-in for it, and even the
    // Arial-metric face, run wider and clip captions under the fields that
    // follow them ("Diagramm Breite in mm:" needs 118 pixels of its 112);
    // the narrow Liberation face fits every caption in its place.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans Narrow"));
}

namespace {

QString MessageOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unbekannter Fehler");
    }
}

} // namespace

bool PlotwerkApplication::notify(QObject* receiver, QEvent* event)
{
    const bool painting = event->type() == QEvent::Paint;
    if (painting)
        ++FPaintDepth;
    std::exception_ptr error;
    bool result = false;
    try {
        result = QApplication::notify(receiver, event);
    } catch (...) {
        error = std::current_exception();
    }
    if (painting)
        --FPaintDepth;
    if (error)
        ReportError(MessageOf(error));
    return result;
}

void ReportHandlerError(std::exception_ptr error)
{
    const QString message = MessageOf(error);
    if (auto* app = qobject_cast<PlotwerkApplication*>(QCoreApplication::instance()))
        app->ReportError(message);
    else
        ShowErrorBox(nullptr, message);
}

void PlotwerkApplication::ReportError(const QString& message)
{
    if (FPaintDepth > 0) {
        QMetaObject::invokeMethod(
            this, [this, message] { ShowNow(message); }, Qt::QueuedConnection);
        return;
    }
    ShowNow(message);
}

void PlotwerkApplication::ShowNow(const QString& message)
{
    ++FErrorBoxCount;
    ShowErrorBox(activeWindow(), message);
}

} // namespace plotwerk
