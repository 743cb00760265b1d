// The program's one printer: "Drucker einrichten..." chooses it, "Drucken"
// prints the plot on it. The choice holds until the program ends.
#pragma once

#include "output/print/print_diagram.h"

#include <memory>

class QPrinter;
class QWidget;

namespace plotwerk {

// The error "Drucken" gives when the system has no printer at all, with
// the way to a PDF file instead.
inline constexpr const char* kNoPrinterMessage =
    "Es ist kein Drucker installiert. Um in eine PDF-Datei zu drucken, w\u00E4hlen Sie im "
    "Men\u00FC "
    "\u201EDatei\u201C unter \u201EDrucker einrichten...\u201C die Ausgabe in eine Datei";

class PlotPrinter {
public:
    PlotPrinter();
    ~PlotPrinter();
    PlotPrinter(const PlotPrinter&) = delete;
    PlotPrinter& operator=(const PlotPrinter&) = delete;

    // The system's printer dialog in its setup form: printer, paper,
    // orientation, margins, copies, or a PDF file. Its outcome is not
    // examined; a confirmed choice is kept by the printer.
    void Setup(QWidget* parent);

    // One job of one page named "Plotwerk"; no dialog. Throws EPrinterError
    // (print_error.h) when there is no printer, when the queue's scheduler
    // did not accept the whole job, and when a PDF file cannot be written
    // (the file is then as it was); errors of DrawGraph pass on after the
    // job is abandoned. A CUPS queue's job is drawn at the resolution chosen
    // in the setup or else its driver's default, a PDF file at the
    // printer's own (1200 dpi unless set).
    void Print(const DiagramSize& size, int screenDpi, const PlotSettings& settings,
               TFormulaEngine& engine);

    // Told where each job puts the diagram, just before it is drawn.
    PlacementWatch OnPlace;

    // "Seitenansicht...": the page Print would print, drawn through the
    // same print command at the job's resolution, in Qt's preview dialog;
    // with no printer installed on a sheet of A4. The dialog's print button
    // calls print, the print command. Errors pass on as from Print.
    void Preview(QWidget* parent, const DiagramSize& size, int screenDpi,
                 const PlotSettings& settings, TFormulaEngine& engine,
                 const std::function<void()>& print);

    // The printer itself, created at first use with the system's default
    // printer, its margins those of the device.
    QPrinter& Printer();

private:
    void PrintOnQueue(const DiagramSize& size, int screenDpi, const PlotSettings& settings,
                      TFormulaEngine& engine);

    std::unique_ptr<QPrinter> FPrinter;
};

} // namespace plotwerk
