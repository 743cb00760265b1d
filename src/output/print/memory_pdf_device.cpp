// A fresh PDF writer for every job: a writer that once failed is never
// asked to write again.
#include "output/print/memory_pdf_device.h"

#include "output/print/print_error.h"

#include <QPrinter>

namespace plotwerk {

// FBuffer is declared before FWriter, so it exists when the writer takes its address.
MemoryPdfDevice::MemoryPdfDevice(const QPrinter& printer, int screenDpi, int dpi,
                                 const QString& target)
    : PaintedPageDevice(screenDpi), FTarget(target), FWriter(&FBuffer)
{
    FWriter.setPdfVersion(printer.pdfVersion());
    FWriter.setCreator(printer.creator());
    FWriter.setResolution(dpi);
    FWriter.setPageLayout(printer.pageLayout());
}

// The painter lives in the base class and outlives FWriter, so it must end here, before the writer
// goes.
MemoryPdfDevice::~MemoryPdfDevice() { AbortDocument(); }

void MemoryPdfDevice::SetDocumentTitle(const std::string& title)
{
    FWriter.setTitle(QString::fromStdString(title));
}

void MemoryPdfDevice::BeginDocument()
{
    CheckTarget();
    // setData does nothing on an open buffer, so the last job's bytes are cleared before open.
    FBuffer.setData(QByteArray());
    if (!FBuffer.open(QIODevice::WriteOnly) || !Painter().begin(&FWriter)) {
        FBuffer.close();
        throw EPrinterError(
            QStringLiteral("Die Seite f\u00FCr \u201E%1\u201C kann nicht angelegt werden")
                .arg(FTarget)
                .toStdString());
    }
}

void MemoryPdfDevice::EndDocument()
{
    DropCanvas();
    // Ending the painter makes the writer finish the PDF into the buffer, so the buffer closes
    // only afterwards.
    const bool done = Painter().end();
    FBuffer.close();
    if (!done)
        throw EPrinterError(
            QStringLiteral("Die Seite f\u00FCr \u201E%1\u201C konnte nicht fertiggestellt werden")
                .arg(FTarget)
                .toStdString());
    // Painter and buffer are closed already, so a throw from Deliver leaves no job open.
    Deliver(FBuffer.data());
}

void MemoryPdfDevice::AbortDocument() noexcept
{
    DropCanvas();
    if (Painter().isActive())
        Painter().end();
    FBuffer.close();
}

} // namespace plotwerk
