// "Seitenansicht...": Qt's preview dialog over the program's printer, whose
// print button runs the program's own print command instead of Qt's, so that
// what it prints is the very job "Drucken" gives.
#pragma once

#include <functional>

class QPrinter;
class QWidget;

namespace plotwerk {

// Runs the dialog modally. paint draws the page on the printer whenever
// the dialog asks for it; print is the print command, after which the
// dialog closes. An error of either closes the dialog and passes on from
// here, as it would from the command itself.
void ShowPrintPreview(QWidget* parent, QPrinter& printer,
                      const std::function<void(QPrinter&)>& paint,
                      const std::function<void()>& print);

} // namespace plotwerk
