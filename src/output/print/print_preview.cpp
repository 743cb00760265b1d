// The preview dialog. Qt's own print button would open
// a print dialog and repaint on the printer itself; it is rewired to the
// program's command. Errors are carried out of Qt's signals and raised once
// the dialog's loop has ended.
#include "output/print/print_preview.h"

#include <QAction>
#include <QCoreApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <exception>

namespace plotwerk {

namespace {

QAction* PrintButton(QPrintPreviewDialog& dialog)
{
    const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction* action : dialog.findChildren<QAction*>())
        if (action->text() == print)
            return action;
    return nullptr;
}

} // namespace

void ShowPrintPreview(QWidget* parent, QPrinter& printer,
                      const std::function<void(QPrinter&)>& paint,
                      const std::function<void()>& print)
{
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Seitenansicht"));
    std::exception_ptr failure;
    const auto guarded = [&](const auto& step) {
        try {
            step();
        } catch (...) {
            failure = std::current_exception();
            dialog.reject();
        }
    };
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&](QPrinter* preview) { guarded([&] { paint(*preview); }); });
    if (QAction* button = PrintButton(dialog)) {
        QObject::disconnect(button, &QAction::triggered, nullptr, nullptr);
        QObject::connect(button, &QAction::triggered, &dialog, [&] {
            guarded([&] {
                print();
                dialog.accept();
            });
        });
    }
    dialog.exec();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace plotwerk
