// The print device for printing to a PDF file: the page is drawn into
// memory and reaches the file only once all of it is on the disk, so a
// failed print leaves an earlier file as it was and leaves nothing behind
// that a later print could trip over.
#pragma once

#include "painted_page_device.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QString>

class QPrinter;

namespace plotwerk {

class PdfFileDevice final : public PaintedPageDevice {
public:
    // Paper, orientation, margins, resolution and creator come from the
    // printer as the setup left it; the file is its output file name.
    // screenDpi is the resolution the chosen font's pixel height refers to.
    PdfFileDevice(const QPrinter& printer, int screenDpi);
    // A job still open here is abandoned.
    ~PdfFileDevice() override;
    PdfFileDevice(const PdfFileDevice&) = delete;
    PdfFileDevice& operator=(const PdfFileDevice&) = delete;

    void SetDocumentTitle(const std::string& title) override;
    // Throws EPrinterError when the file cannot be created, before anything
    // is drawn.
    void BeginDocument() override;
    // Throws EPrinterError naming the file and the cause when not every
    // byte could be written; the file is then as it was before.
    void EndDocument() override;
    void AbortDocument() noexcept override;

protected:
    const QPagedPaintDevice& Page() const override { return FWriter; }

private:
    QString FFileName;
    QBuffer FBuffer;
    QPdfWriter FWriter;
};

} // namespace plotwerk
