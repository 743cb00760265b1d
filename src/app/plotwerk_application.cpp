// The application object and its catch-all for errors from event handlers.
#include "app/plotwerk_application.h"

#include "app/error_box.h"
#include "formula/decimal_separator.h"

#include <QLocale>
#include <QMetaObject>

#include <exception>

namespace plotwerk {

PlotwerkApplication::PlotwerkApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("plotwerk"));
    setApplicationDisplayName(QStringLiteral("Plotwerk"));
}

bool PlotwerkApplication::notify(QObject* receiver, QEvent* event)
{
    const bool painting = event->type() == QEvent::Paint;
    if (painting)
        ++FPaintDepth;
    QString message;
    try {
        const bool result = QApplication::notify(receiver, event);
        if (painting)
            --FPaintDepth;
        return result;
    } catch (const std::exception& error) {
        message = QString::fromUtf8(error.what());
    } catch (...) {
        message = QStringLiteral("Unbekannter Fehler");
    }
    if (painting)
        --FPaintDepth;
    ReportError(message);
    return false;
}

void PlotwerkApplication::ReportError(const QString& message)
{
    if (FPaintDepth > 0) {
        QMetaObject::invokeMethod(this, [this, message] { ShowNow(message); }, Qt::QueuedConnection);
        return;
    }
    ShowNow(message);
}

void PlotwerkApplication::ShowNow(const QString& message)
{
    ++FErrorBoxCount;
    ShowErrorBox(activeWindow(), message);
}

void UseLocaleDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    const bool plain = point.size() == 1 && point.front().unicode() > 0x20 && point.front().unicode() < 0x7F;
    SetDecimalSeparator(plain ? char(point.front().unicode()) : '.');
}

} // namespace plotwerk
