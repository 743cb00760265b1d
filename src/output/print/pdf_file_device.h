// The print device for printing to a PDF file: the page reaches the file
// only once all of it is on the disk, so a failed print leaves an earlier
// file as it was and nothing behind that a later print could trip over.
#pragma once

#include "output/print/memory_pdf_device.h"

namespace plotwerk {

class PdfFileDevice final : public MemoryPdfDevice {
public:
    // The file is the printer's output file name, drawn at the printer's
    // resolution.
    PdfFileDevice(const QPrinter& printer, int screenDpi);
    ~PdfFileDevice() override = default;

protected:
    // Throws EPrinterError when the file cannot be created.
    void CheckTarget() override;
    // Throws EPrinterError naming the file and the cause when not every
    // byte could be written; the file is then as it was before.
    void Deliver(const QByteArray& pdf) override;

private:
    QString FFileName;
};

} // namespace plotwerk
