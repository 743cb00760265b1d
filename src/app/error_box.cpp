// The error box shown for every error that leaves an event handler.
#include "app/error_box.h"

#include <QMessageBox>

namespace plotwerk {

QString WithFullStop(const QString& message)
{
    if (!message.isEmpty() && message.back() > QChar(u'.'))
        return message + u'.';
    return message;
}

void ShowErrorBox(QWidget* parent, const QString& message)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Plotwerk"), WithFullStop(message),
                    QMessageBox::Ok, parent);
    box.exec();
}

} // namespace plotwerk
