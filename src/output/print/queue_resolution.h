// The resolution a CUPS queue prints at when nothing else is asked for: its
// driver's default, which is also what the setup dialog offers. Qt draws
// for every CUPS queue at the resolution of its printer mode instead (1200
// dpi for high resolution), which shrinks everything the plot measures in
// device pixels on a 300- or 600-dpi printer.
#pragma once

#include <QString>

namespace plotwerk {

// Dots per inch across; 0 when the queue (Qt's printer name, "queue" or
// "queue/instance") is unknown or reports no default resolution.
int QueueDefaultResolution(const QString& printerName);

} // namespace plotwerk
