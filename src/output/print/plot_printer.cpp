// The program's one QPrinter and the two menu commands on it. A PDF file is
// written by a device of its own (pdf_file_device.h); QPrinter's engine
// drives only real printers.
#include "plot_printer.h"

#include "page_margins.h"
#include "pdf_file_device.h"
#include "print_error.h"
#include "print_preview.h"
#include "qprinter_device.h"
#include "queue_resolution.h"

#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

namespace plotwerk {

namespace {

// A new printer on the same queue with the settings the user chose; Qt's
// engine is not told to start over after a failure, so it is left behind.
std::unique_ptr<QPrinter> FreshPrinter(const QPrinter& old)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (old.outputFormat() == QPrinter::NativeFormat)
        printer->setPrinterName(old.printerName());
    printer->setOutputFileName(old.outputFileName());
    printer->setPageLayout(old.pageLayout());
    printer->setResolution(old.resolution());
    printer->setCopyCount(old.copyCount());
    printer->setCollateCopies(old.collateCopies());
    printer->setDuplex(old.duplex());
    printer->setColorMode(old.colorMode());
    printer->setPageOrder(old.pageOrder());
    printer->setCreator(old.creator());
    return printer;
}

// Holds the printer at the resolution of one job and gives it back its own
// afterwards, so that a later switch to a PDF file in the setup dialog does
// not inherit the queue's.
class JobResolution {
public:
    JobResolution(QPrinter& printer, int dpi) : FPrinter(printer), FOwn(printer.resolution())
    {
        if (dpi > 0)
            FPrinter.setResolution(dpi);
    }
    ~JobResolution() { FPrinter.setResolution(FOwn); }
    JobResolution(const JobResolution&) = delete;
    JobResolution& operator=(const JobResolution&) = delete;

private:
    QPrinter& FPrinter;
    int FOwn;
};

} // namespace

PlotPrinter::PlotPrinter() = default;
PlotPrinter::~PlotPrinter() = default;

QPrinter& PlotPrinter::Printer()
{
    // Created on first use: looking up the system's printers can take a
    // moment, and a run that never prints need not pay for it.
    if (!FPrinter) {
        FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        UseDeviceMargins(*FPrinter);
    }
    if (FEngineFailed) {
        FPrinter = FreshPrinter(*FPrinter);
        FEngineFailed = false;
    }
    return *FPrinter;
}

void PlotPrinter::Setup(QWidget* parent)
{
    QPrinter& printer = Printer();
    const QMarginsF before = MarginsInPoints(printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Drucker einrichten"));
    // A setup, not a print: no page range, selection or current page, since
    // the plot is always one page.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize
                      | QAbstractPrintDialog::PrintCollateCopies);
    if (dialog.exec() == QDialog::Accepted)
        SettleMarginsAfterSetup(printer, before);
}

void PlotPrinter::Print(const DiagramSize& size, int screenDpi, const PlotSettings& settings,
                        TFormulaEngine& engine)
{
    QPrinter& printer = Printer();
    // A file name means a PDF file, whatever the output format: Qt's CUPS
    // engine, too, would write its PDF straight into a named file.
    if (!printer.outputFileName().isEmpty()) {
        PdfFileDevice device(printer, screenDpi);
        PrintDiagram(device, size, settings, engine, OnPlace);
        return;
    }
    // Without any printer QPrinter quietly falls back to PDF output without
    // a file name.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        throw EPrinterError(kNoPrinterMessage);
    PrintOnQueue(size, screenDpi, settings, engine);
}

void PlotPrinter::Preview(QWidget* parent, const DiagramSize& size, int screenDpi,
                          const PlotSettings& settings, TFormulaEngine& engine,
                          const std::function<void()>& print)
{
    QPrinter& printer = Printer();
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty())
        printer.setPageSize(QPageSize(QPageSize::A4));
    // A queue prints at its driver's resolution, a PDF file at the
    // printer's own; the preview lays out its pages at the same one.
    const bool queue =
        printer.outputFileName().isEmpty() && printer.outputFormat() == QPrinter::NativeFormat;
    const JobResolution resolution(printer, queue ? QueueDefaultResolution(printer.printerName()) : 0);
    ShowPrintPreview(
        parent, printer,
        [&](QPrinter& preview) {
            QPrinterDevice device(preview, screenDpi);
            PrintDiagram(device, size, settings, engine);
        },
        print);
}

void PlotPrinter::PrintOnQueue(const DiagramSize& size, int screenDpi, const PlotSettings& settings,
                               TFormulaEngine& engine)
{
    QPrinter& printer = *FPrinter;
    const JobResolution resolution(printer, QueueDefaultResolution(printer.printerName()));
    QPrinterDevice device(printer, screenDpi);
    struct FailureWatch {
        const QPrinterDevice& Device;
        bool& Failed;
        ~FailureWatch() { Failed = Device.Failed(); }
    } watch{device, FEngineFailed};
    PrintDiagram(device, size, settings, engine, OnPlace);
}

} // namespace plotwerk
