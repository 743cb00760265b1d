// A print device with any resolutions and page size that logs every call
// the print command makes, and can be told to refuse to begin.
#pragma once

#include "output/print/print_device.h"
#include "output/print/print_error.h"
#include "plot/canvas.h"

#include <string>
#include <vector>

namespace plotwerk::test {

// Every override appends its entry to Calls before doing anything else, so the vector holds the
// exact order in which the device was used. Open is set by a successful BeginDocument and cleared
// by either EndDocument or AbortDocument; only the last entries of Calls tell those two apart.
class StubPrintDevice final : public PrintDevice {
public:
    StubPrintDevice(int dpiX, int dpiY, int pageWidth, int pageHeight, Canvas& canvas)
        : FDpiX(dpiX), FDpiY(dpiY), FPageWidth(pageWidth), FPageHeight(pageHeight), FCanvas(canvas)
    { }

    bool RefuseBegin = false;
    // Mutable because the const getters log too, which makes each query for a resolution or page
    // size part of the recorded order.
    mutable std::vector<std::string> Calls;
    bool Open = false;
    const Canvas* LastCanvas = nullptr; // the page canvas last handed out

    int DpiX() const override
    {
        Calls.push_back("DpiX");
        return FDpiX;
    }
    int DpiY() const override
    {
        Calls.push_back("DpiY");
        return FDpiY;
    }
    void SetDocumentTitle(const std::string& title) override { Calls.push_back("Title " + title); }
    void BeginDocument() override
    {
        Calls.push_back("Begin");
        // Thrown after logging but before Open is set, so a refused start on a new device leaves
        // "Begin" in Calls and Open false.
        if (RefuseBegin)
            throw EPrinterError("printer refused");
        Open = true;
    }
    int PageWidth() const override
    {
        Calls.push_back("PageWidth");
        return FPageWidth;
    }
    int PageHeight() const override
    {
        Calls.push_back("PageHeight");
        return FPageHeight;
    }
    Canvas& PageCanvas() override
    {
        Calls.push_back("Canvas");
        LastCanvas = &FCanvas;
        return FCanvas;
    }
    void EndDocument() override
    {
        Calls.push_back("End");
        Open = false;
    }
    void AbortDocument() noexcept override
    {
        Calls.push_back("Abort");
        Open = false;
    }

private:
    int FDpiX, FDpiY, FPageWidth, FPageHeight;
    // Held by reference: the caller's canvas must outlive the device.
    Canvas& FCanvas;
};

} // namespace plotwerk::test
