// The program's one QPrinter and the two menu commands on it.
#include "plot_printer.h"

#include "qprinter_device.h"

#include <QPrintDialog>
#include <QPrinter>

namespace plotwerk {

PlotPrinter::PlotPrinter() = default;
PlotPrinter::~PlotPrinter() = default;

QPrinter& PlotPrinter::Printer()
{
    // Created on first use: looking up the system's printers can take a
    // moment, and a run that never prints need not pay for it.
    if (!FPrinter)
        FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *FPrinter;
}

void PlotPrinter::Setup(QWidget* parent)
{
    QPrintDialog dialog(&Printer(), parent);
    dialog.setWindowTitle(QStringLiteral("Drucker einrichten"));
    // A setup, not a print: no page range, selection or current page, since
    // the plot is always one page.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize
                      | QAbstractPrintDialog::PrintCollateCopies);
    dialog.exec();
}

void PlotPrinter::Print(const DiagramSize& size, int screenDpi, const DrawGraphFn& drawGraph)
{
    QPrinterDevice device(Printer(), screenDpi);
    PrintDiagram(device, size, drawGraph);
}

} // namespace plotwerk
