// The printer as the print command sees it: its resolution, its printable
// page, one document of one page and the canvas of that page.
// MemoryPdfDevice's kinds drive a PDF file and a print queue; tests hand the
// command a stand-in with any resolutions they like.
#pragma once

#include <string>

namespace plotwerk {

class Canvas;

class PrintDevice {
public:
    virtual ~PrintDevice() = default;

    // Dots per inch across and down; both can be asked before the document
    // begins.
    virtual int DpiX() const = 0;
    virtual int DpiY() const = 0;

    // The name under which the print queue lists the job; set before Begin.
    virtual void SetDocumentTitle(const std::string& title) = 0;

    // Opens the job and its first page. Throws EPrinterError when there is
    // no printer or it cannot be opened; then nothing is open.
    virtual void BeginDocument() = 0;

    // The printable area in device pixels, valid once the document has
    // begun. Device (0, 0) is its top-left corner, not the paper's.
    virtual int PageWidth() const = 0;
    virtual int PageHeight() const = 0;

    // The canvas of the open page; it sizes fonts for DpiY.
    virtual Canvas& PageCanvas() = 0;

    // Ends the page and the job and hands it to the print queue. Throws
    // EPrinterError when the job could not be completed.
    virtual void EndDocument() = 0;

    // Abandons the open job so that none of it reaches the printer, and
    // leaves the device ready for the next document.
    virtual void AbortDocument() noexcept = 0;
};

} // namespace plotwerk
