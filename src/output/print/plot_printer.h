// The program's one printer: "Drucker einrichten..." chooses it, "Drucken"
// prints the plot on it. The choice holds until the program ends.
#pragma once

#include "print_diagram.h"

#include <memory>

class QPrinter;
class QWidget;

namespace plotwerk {

class PlotPrinter {
public:
    PlotPrinter();
    ~PlotPrinter();
    PlotPrinter(const PlotPrinter&) = delete;
    PlotPrinter& operator=(const PlotPrinter&) = delete;

    // The system's printer dialog in its setup form: printer, paper,
    // orientation, copies, or a PDF file. Its outcome is not examined; a
    // confirmed choice is kept by the printer.
    void Setup(QWidget* parent);

    // One job of one page named "Plotwerk"; no dialog. Throws EPrinterError
    // (print_error.h) with nothing printed when there is no printer or it
    // cannot be opened; errors of drawGraph pass on after the job is
    // abandoned.
    void Print(const DiagramSize& size, int screenDpi, const DrawGraphFn& drawGraph);

    // The printer itself, created at first use with the system's default
    // printer at its own resolution.
    QPrinter& Printer();

private:
    std::unique_ptr<QPrinter> FPrinter;
};

} // namespace plotwerk
