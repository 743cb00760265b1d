// A print device that draws its page into a PDF document in memory and hands
// the finished document on only once all of it is there: to a file
// (PdfFileDevice) or to a print queue (QueueJobDevice). A failed print thus
// leaves nothing half done behind.
#pragma once

#include "output/print/painted_page_device.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QString>

class QPrinter;

namespace plotwerk {

class MemoryPdfDevice : public PaintedPageDevice {
public:
    // A job still open here is abandoned.
    ~MemoryPdfDevice() override;
    MemoryPdfDevice(const MemoryPdfDevice&) = delete;
    MemoryPdfDevice& operator=(const MemoryPdfDevice&) = delete;

    void SetDocumentTitle(const std::string& title) override;
    // Throws EPrinterError, before anything is drawn, when the target
    // surely cannot take the document.
    void BeginDocument() override;
    // Throws EPrinterError when the document could not be finished or the
    // target did not take all of it.
    void EndDocument() override;
    void AbortDocument() noexcept override;

protected:
    // Paper, orientation, margins and creator come from the printer as the
    // setup left it; the page is drawn at dpi. target names the file or
    // printer in messages. screenDpi is the resolution the chosen font's
    // pixel height refers to.
    MemoryPdfDevice(const QPrinter& printer, int screenDpi, int dpi, const QString& target);

    const QPagedPaintDevice& Page() const override { return FWriter; }
    QString Title() const { return FWriter.title(); }

    // Throws EPrinterError when the target surely cannot take a document.
    virtual void CheckTarget() = 0;
    // Hands the finished document over; throws EPrinterError.
    virtual void Deliver(const QByteArray& pdf) = 0;

private:
    QString FTarget;
    QBuffer FBuffer;
    QPdfWriter FWriter;
};

} // namespace plotwerk
