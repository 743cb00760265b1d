// A fresh PDF writer for every job: a writer that once failed is never
// asked to write again.
#include "pdf_file_device.h"

#include "file_commit.h"
#include "print_error.h"

#include <QPrinter>

namespace plotwerk {

PdfFileDevice::PdfFileDevice(const QPrinter& printer, int screenDpi)
    : PaintedPageDevice(screenDpi), FFileName(printer.outputFileName()), FWriter(&FBuffer)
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

void PdfFileDevice::SetDocumentTitle(const std::string& title)
{
    FWriter.setTitle(QString::fromStdString(title));
}

void PdfFileDevice::BeginDocument()
{
    CheckFileCanBeWritten(FFileName);
    FBuffer.setData(QByteArray());
    if (!FBuffer.open(QIODevice::WriteOnly) || !Painter().begin(&FWriter)) {
        FBuffer.close();
        throw EPrinterError(QStringLiteral("Die Seite f\u00FCr \u201E%1\u201C kann nicht angelegt werden")
                                .arg(FFileName)
                                .toStdString());
    }
}

void PdfFileDevice::EndDocument()
{
    DropCanvas();
    const bool done = Painter().end();
    FBuffer.close();
    if (!done)
        throw EPrinterError(QStringLiteral("Die Seite f\u00FCr \u201E%1\u201C konnte nicht fertiggestellt werden")
                                .arg(FFileName)
                                .toStdString());
    CommitFile(FFileName, FBuffer.data());
}

void PdfFileDevice::AbortDocument() noexcept
{
    DropCanvas();
    if (Painter().isActive())
        Painter().end();
    FBuffer.close();
}

} // namespace plotwerk
