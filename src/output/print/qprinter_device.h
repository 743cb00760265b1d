// The print device over a QPrinter that Qt drives itself: the pages of
// "Seitenansicht...", which the preview dialog lays out on its own printer.
// Jobs on a queue and PDF files go through the memory PDF devices instead.
#pragma once

#include "output/print/painted_page_device.h"

class QPrinter;

namespace plotwerk {

class QPrinterDevice final : public PaintedPageDevice {
public:
    // screenDpi is the resolution the chosen font's pixel height refers to.
    QPrinterDevice(QPrinter& printer, int screenDpi);
    // A job still open here is abandoned.
    ~QPrinterDevice() override;
    QPrinterDevice(const QPrinterDevice&) = delete;
    QPrinterDevice& operator=(const QPrinterDevice&) = delete;

    void SetDocumentTitle(const std::string& title) override;
    void BeginDocument() override;
    void EndDocument() override;
    void AbortDocument() noexcept override;

protected:
    const QPagedPaintDevice& Page() const override;

private:
    QPrinter& FPrinter;
};

} // namespace plotwerk
