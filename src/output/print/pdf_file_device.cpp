// A fresh PDF writer for every job: a writer that once failed is never
// asked to write again.
#include "pdf_file_device.h"

#include "file_commit.h"
#include "print_error.h"
#include "plot/qpainter_canvas.h"

#include <QPrinter>

namespace plotwerk {

PdfFileDevice::PdfFileDevice(const QPrinter& printer, int screenDpi)
    : FFileName(printer.outputFileName()), FWriter(&FBuffer), FScreenDpi(screenDpi)
{
    FWriter.setPdfVersion(printer.pdfVersion());
    FWriter.setCreator(printer.creator());
    FWriter.setResolution(printer.resolution());
    FWriter.setPageLayout(printer.pageLayout());
}

PdfFileDevice::~PdfFileDevice()
{
    AbortDocument();
}

int PdfFileDevice::DpiX() const
{
    return FWriter.logicalDpiX();
}

int PdfFileDevice::DpiY() const
{
    return FWriter.logicalDpiY();
}

void PdfFileDevice::SetDocumentTitle(const std::string& title)
{
    FWriter.setTitle(QString::fromStdString(title));
}

void PdfFileDevice::BeginDocument()
{
    CheckFileCanBeWritten(FFileName);
    FBuffer.setData(QByteArray());
    if (!FBuffer.open(QIODevice::WriteOnly) || !FPainter.begin(&FWriter)) {
        FBuffer.close();
        throw EPrinterError(QStringLiteral("Die Seite f\u00FCr \u201E%1\u201C kann nicht angelegt werden")
                                .arg(FFileName)
                                .toStdString());
    }
}

int PdfFileDevice::PageWidth() const
{
    // The page layout's paint rectangle: the painter's origin is its
    // top-left corner, as on a printer.
    return FWriter.width();
}

int PdfFileDevice::PageHeight() const
{
    return FWriter.height();
}

Canvas& PdfFileDevice::PageCanvas()
{
    if (!FCanvas)
        FCanvas = std::make_unique<QPainterCanvas>(FPainter, FScreenDpi, DpiY());
    return *FCanvas;
}

void PdfFileDevice::EndDocument()
{
    FCanvas.reset();
    const bool done = FPainter.end();
    FBuffer.close();
    if (!done)
        throw EPrinterError(QStringLiteral("Die Seite f\u00FCr \u201E%1\u201C konnte nicht fertiggestellt werden")
                                .arg(FFileName)
                                .toStdString());
    CommitFile(FFileName, FBuffer.data());
}

void PdfFileDevice::AbortDocument() noexcept
{
    FCanvas.reset();
    if (FPainter.isActive())
        FPainter.end();
    FBuffer.close();
}

} // namespace plotwerk
