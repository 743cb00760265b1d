// The part the print devices share: painting the plot onto a page.
#include "output/print/painted_page_device.h"

#include "plot/qpainter_canvas.h"

#include <QPagedPaintDevice>

namespace plotwerk {

PaintedPageDevice::PaintedPageDevice(int screenDpi) : FScreenDpi(screenDpi) { }

// Defaulted here, where QPainterCanvas is a complete type: the header only declares it, and
// unique_ptr needs the definition to delete it.
PaintedPageDevice::~PaintedPageDevice() = default;

int PaintedPageDevice::DpiX() const { return Page().logicalDpiX(); }

int PaintedPageDevice::DpiY() const { return Page().logicalDpiY(); }

int PaintedPageDevice::PageWidth() const { return Page().width(); }

int PaintedPageDevice::PageHeight() const { return Page().height(); }

Canvas& PaintedPageDevice::PageCanvas()
{
    // Built on first request and kept until DropCanvas, so repeated calls within a job share one
    // canvas.
    if (!FCanvas)
        FCanvas = std::make_unique<QPainterCanvas>(FPainter, FScreenDpi, DpiY());
    return *FCanvas;
}

void PaintedPageDevice::DropCanvas() noexcept { FCanvas.reset(); }

} // namespace plotwerk
