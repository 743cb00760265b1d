// The print device over a real QPrinter driving a system printer. Printing
// to a PDF file goes through PdfFileDevice instead.
#pragma once

#include "print_device.h"

#include <QPainter>

#include <memory>

class QPrinter;

namespace plotwerk {

class QPainterCanvas;

class QPrinterDevice final : public PrintDevice {
public:
    // screenDpi is the resolution the chosen font's pixel height refers to.
    QPrinterDevice(QPrinter& printer, int screenDpi);
    // A job still open here is abandoned.
    ~QPrinterDevice() override;
    QPrinterDevice(const QPrinterDevice&) = delete;
    QPrinterDevice& operator=(const QPrinterDevice&) = delete;

    int DpiX() const override;
    int DpiY() const override;
    void SetDocumentTitle(const std::string& title) override;
    void BeginDocument() override;
    int PageWidth() const override;
    int PageHeight() const override;
    Canvas& PageCanvas() override;
    void EndDocument() override;
    void AbortDocument() noexcept override;

    // True once a job on this printer has failed: its engine is then not
    // to be trusted with another job.
    bool Failed() const { return FFailed; }

private:
    QPrinter& FPrinter;
    int FScreenDpi;
    QPainter FPainter;
    std::unique_ptr<QPainterCanvas> FCanvas;
    bool FFailed = false;
};

} // namespace plotwerk
