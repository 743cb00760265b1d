// Where SaveDib's failures go: an installed handler, or else an error box
// parented to the window whose native handle the caller passed. Without a
// widget application (command-line use) the message goes to standard error.
#include "grafikrw2/error_report.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include <cstdio>

namespace grafikrw2 {
namespace {

TDibErrorHandler gHandler = nullptr;
void* gContext = nullptr;

void ShowErrorBox(std::uintptr_t window, const std::string& message)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::fprintf(stderr, "GrafikRW2: %s\n", message.c_str());
        return;
    }
    QWidget* parent = window ? QWidget::find(WId(window)) : nullptr;
    QMessageBox::critical(parent, QGuiApplication::applicationDisplayName(),
                          QString::fromUtf8(message));
}

} // namespace

void ReportError(std::uintptr_t window, const std::string& message)
{
    if (gHandler)
        gHandler(window, message.c_str(), gContext);
    else
        ShowErrorBox(window, message);
}

} // namespace grafikrw2

extern "C" void SetDibErrorHandler(TDibErrorHandler handler, void* context)
{
    grafikrw2::gHandler = handler;
    grafikrw2::gContext = context;
}
