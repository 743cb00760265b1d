// The print device over a real QPrinter: a system printer, or a PDF file
// when the printer setup chose printing to a file.
#pragma once

#include "print_device.h"

#include <QPainter>
#include <QString>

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

private:
    void RestoreFileName() noexcept;

    QPrinter& FPrinter;
    int FScreenDpi;
    QPainter FPainter;
    std::unique_ptr<QPainterCanvas> FCanvas;
    // PDF output is written beside the chosen file and moved over it only
    // once complete, so a failed print never destroys an earlier file.
    QString FTargetFile;
    QString FPartFile;
};

} // namespace plotwerk
