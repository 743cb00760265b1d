// Drives a QPrinter through one document of one page and turns its silent
// failures into EPrinterError.
#include "qprinter_device.h"

#include "print_error.h"
#include "plot/qpainter_canvas.h"

#include <QPrinter>

namespace plotwerk {

QPrinterDevice::QPrinterDevice(QPrinter& printer, int screenDpi)
    : FPrinter(printer), FScreenDpi(screenDpi)
{
}

QPrinterDevice::~QPrinterDevice()
{
    AbortDocument();
}

int QPrinterDevice::DpiX() const
{
    return FPrinter.logicalDpiX();
}

int QPrinterDevice::DpiY() const
{
    return FPrinter.logicalDpiY();
}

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
    if (!FPainter.begin(&FPrinter)) {
        FFailed = true;
        throw EPrinterError(QStringLiteral("Der Drucker \u201E%1\u201C kann nicht ge\u00F6ffnet werden")
                                .arg(FPrinter.printerName())
                                .toStdString());
    }
}

int QPrinterDevice::PageWidth() const
{
    // With fullPage off, QPrinter's own size is the page layout's paint
    // rectangle and its painter's origin that rectangle's top-left corner.
    return FPrinter.width();
}

int QPrinterDevice::PageHeight() const
{
    return FPrinter.height();
}

Canvas& QPrinterDevice::PageCanvas()
{
    if (!FCanvas)
        FCanvas = std::make_unique<QPainterCanvas>(FPainter, FScreenDpi, DpiY());
    return *FCanvas;
}

void QPrinterDevice::EndDocument()
{
    FCanvas.reset();
    if (!FPainter.end() || FPrinter.printerState() == QPrinter::Error) {
        FFailed = true;
        throw EPrinterError(QStringLiteral("Der Druckauftrag \u201E%1\u201C konnte nicht abgeschlossen werden")
                                .arg(FPrinter.docName())
                                .toStdString());
    }
}

void QPrinterDevice::AbortDocument() noexcept
{
    FCanvas.reset();
    if (!FPainter.isActive())
        return;
    // Qt's CUPS engine cannot take a job back; then the job is ended with
    // what was drawn, since an open job would refuse every later print.
    FPrinter.abort();
    FPainter.end();
}

} // namespace plotwerk
