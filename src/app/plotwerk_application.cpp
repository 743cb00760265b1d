// The application object and its catch-all for errors from event handlers.
#include "app/plotwerk_application.h"

#include "app/error_box.h"
#include "app/program_icon.h"
#include "app/qt_translations.h"
#include "widgets/menu_escape.h"

#include <QFont>
#include <QMetaObject>
#include <QProcessEnvironment>

#include <exception>
#include <new>

namespace plotwerk {

PlotwerkApplication::PlotwerkApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // The application title is the name itself, not a display name: Qt
    // appends a display name to every window title on X11 ("Info —
    // Plotwerk"), while a window's title must be exactly its caption. The
    // name is also the class of the program's windows (WM_CLASS), which the
    // menu entry's StartupWMClass matches.
    setApplicationName(QStringLiteral("Plotwerk"));
    // With the name, where a default QSettings keeps the user's settings:
    // ~/.config/Vantlo/Plotwerk.conf.
    setOrganizationName(QStringLiteral("Vantlo"));
    // Lets desktops match the window to its menu entry and icon.
    setDesktopFileName(QStringLiteral("de.vantlo.plotwerk"));
    // The window's controls sit at fixed positions made for a narrow 8-point
    // bitmap face. Fontconfig's usual stand-in for it, and even the
    // Arial-metric face, run wider and clip captions under the fields that
    // follow them ("Diagramm Breite in mm:" needs 118 pixels of its 112);
    // the narrow Liberation face fits every caption in its place.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"),
                              QStringLiteral("Liberation Sans Narrow"));
    // Every window without an icon of its own (the main window, the about
    // box, the dialogs) shows the program's icon.
    setWindowIcon(ProgramIcon());
    // Qt's own dialogs speak the language the rest of the desktop speaks.
    InstallQtTranslations(*this, MessageLanguages(QProcessEnvironment::systemEnvironment()));
    // Escape on a menu dropped from the menu bar closes it and gives the
    // focus back to the control that had it.
    installEventFilter(new MenuEscape(this));
}

namespace {

QString MessageOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        // The library's own text is English and says nothing to the user.
        return QStringLiteral("Dafür reicht der Arbeitsspeicher nicht");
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
