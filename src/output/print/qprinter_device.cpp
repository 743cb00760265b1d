// Drives a QPrinter through one document of one page and turns its silent
// failures into EPrinterError.
#include "output/print/qprinter_device.h"

#include "output/print/print_error.h"

#include <QPrinter>

namespace plotwerk {

QPrinterDevice::QPrinterDevice(QPrinter& printer, int screenDpi)
    : PaintedPageDevice(screenDpi), FPrinter(printer)
{ }

QPrinterDevice::~QPrinterDevice() { AbortDocument(); }

void QPrinterDevice::SetDocumentTitle(const std::string& title)
{
    FPrinter.setDocName(QString::fromStdString(title));
}

void QPrinterDevice::BeginDocument()
{
    if (!FPrinter.isValid())
        throw EPrinterError(QStringLiteral("Der Drucker \u201E%1\u201C ist nicht verf\u00FCgbar")
                                .arg(FPrinter.printerName())
                                .toStdString());
    if (!Painter().begin(&FPrinter))
        throw EPrinterError(
            QStringLiteral("Der Drucker \u201E%1\u201C kann nicht ge\u00F6ffnet werden")
                .arg(FPrinter.printerName())
                .toStdString());
}

const QPagedPaintDevice& QPrinterDevice::Page() const { return FPrinter; }

void QPrinterDevice::EndDocument()
{
    DropCanvas();
    if (!Painter().end() || FPrinter.printerState() == QPrinter::Error)
        throw EPrinterError(
            QStringLiteral("Der Druckauftrag \u201E%1\u201C konnte nicht abgeschlossen werden")
                .arg(FPrinter.docName())
                .toStdString());
}

void QPrinterDevice::AbortDocument() noexcept
{
    DropCanvas();
    if (!Painter().isActive())
        return;
    // Qt's CUPS engine cannot take a job back; then the job is ended with
    // what was drawn, since an open job would refuse every later print.
    FPrinter.abort();
    Painter().end();
}

} // namespace plotwerk
