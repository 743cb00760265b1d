// The program's one QPrinter and the two menu commands on it. QPrinter holds
// the setup; the page itself is always drawn into a PDF document in memory,
// then written to a file (pdf_file_device.h) or submitted to a queue
// (queue_job_device.h).
#include "output/print/plot_printer.h"

#include "output/print/page_margins.h"
#include "output/print/pdf_file_device.h"
#include "output/print/print_error.h"
#include "output/print/print_preview.h"
#include "output/print/qprinter_device.h"
#include "output/print/queue_job_device.h"

#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

namespace plotwerk {

namespace {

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
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);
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
    const JobResolution resolution(printer, queue ? JobOptionsOf(printer).Dpi : 0);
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
    QueueJobDevice device(*FPrinter, screenDpi, JobOptionsOf(*FPrinter));
    PrintDiagram(device, size, settings, engine, OnPlace);
}

} // namespace plotwerk
