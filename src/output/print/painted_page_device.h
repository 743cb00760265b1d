// What the two print devices over a Qt paged device share: the resolution
// and the printable area come from the device, and the page's canvas draws
// through one painter on it. Each device says what begins and ends a job.
#pragma once

#include "output/print/print_device.h"

#include <QPainter>

#include <memory>

class QPagedPaintDevice;

namespace plotwerk {

class QPainterCanvas;

class PaintedPageDevice : public PrintDevice {
public:
    ~PaintedPageDevice() override;

    int DpiX() const override;
    int DpiY() const override;
    // The page layout's paint rectangle: with fullPage off the painter's
    // origin is its top-left corner, as the print command expects.
    int PageWidth() const override;
    int PageHeight() const override;
    Canvas& PageCanvas() override;

protected:
    // screenDpi is the resolution the chosen font's pixel height refers to.
    explicit PaintedPageDevice(int screenDpi);
    PaintedPageDevice(const PaintedPageDevice&) = delete;
    PaintedPageDevice& operator=(const PaintedPageDevice&) = delete;

    virtual const QPagedPaintDevice& Page() const = 0;
    QPainter& Painter() { return FPainter; }
    // The canvas holds the painter's state; it goes before the painter ends.
    void DropCanvas() noexcept;

private:
    int FScreenDpi;
    QPainter FPainter;
    std::unique_ptr<QPainterCanvas> FCanvas;
};

} // namespace plotwerk
