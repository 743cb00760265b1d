// Drives a QPrinter through one document of one page and turns its silent
// failures into EPrinterError.
#include "qprinter_device.h"

#include "print_error.h"
#include "plot/qpainter_canvas.h"

#include <QFile>
#include <QPrinter>

#include <filesystem>
#include <system_error>

namespace plotwerk {

namespace {

EPrinterError FileError(const QString& file)
{
    return EPrinterError(
        QStringLiteral("Die Datei \u201E%1\u201C kann nicht geschrieben werden").arg(file).toStdString());
}

} // namespace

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
    const bool toFile = FPrinter.outputFormat() == QPrinter::PdfFormat;
    // Without any printer QPrinter quietly falls back to PDF output without
    // a file name, and begin() then just fails.
    if (toFile && FPrinter.outputFileName().isEmpty())
        throw EPrinterError("Es ist kein Drucker installiert");
    if (!toFile && !FPrinter.isValid())
        throw EPrinterError(QStringLiteral("Der Drucker \u201E%1\u201C ist nicht verf\u00FCgbar")
                                .arg(FPrinter.printerName())
                                .toStdString());

    if (toFile) {
        FTargetFile = FPrinter.outputFileName();
        FPartFile = FTargetFile + QStringLiteral(".part.pdf");
        FPrinter.setOutputFileName(FPartFile);
    }
    if (!FPainter.begin(&FPrinter)) {
        if (!toFile)
            throw EPrinterError(QStringLiteral("Der Drucker \u201E%1\u201C kann nicht ge\u00F6ffnet werden")
                                    .arg(FPrinter.printerName())
                                    .toStdString());
        QFile::remove(FPartFile);
        const QString target = FTargetFile;
        RestoreFileName();
        throw FileError(target);
    }
}

int QPrinterDevice::PageWidth() const
{
    // With fullPage off, QPrinter's own size is its printable area and its
    // painter's origin that area's top-left corner.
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
    bool done = FPainter.end();
    if (!FPartFile.isEmpty()) {
        std::error_code error;
        if (done)
            std::filesystem::rename(QFile::encodeName(FPartFile).constData(),
                                    QFile::encodeName(FTargetFile).constData(), error);
        const QString target = FTargetFile;
        if (!done || error)
            QFile::remove(FPartFile);
        RestoreFileName();
        if (!done || error)
            throw FileError(target);
        return;
    }
    if (!done)
        throw EPrinterError(QStringLiteral("Der Druckauftrag \u201E%1\u201C konnte nicht abgeschlossen werden")
                                .arg(FPrinter.docName())
                                .toStdString());
}

void QPrinterDevice::AbortDocument() noexcept
{
    FCanvas.reset();
    if (!FPainter.isActive())
        return;
    if (!FPartFile.isEmpty()) {
        FPainter.end();
        QFile::remove(FPartFile);
        RestoreFileName();
        return;
    }
    // Qt's CUPS engine cannot take a job back; then the job is ended with
    // what was drawn, since an open job would refuse every later print.
    FPrinter.abort();
    FPainter.end();
}

void QPrinterDevice::RestoreFileName() noexcept
{
    if (FPartFile.isEmpty())
        return;
    FPrinter.setOutputFileName(FTargetFile);
    FPartFile.clear();
    FTargetFile.clear();
}

} // namespace plotwerk
