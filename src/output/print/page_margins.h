// The page margins the print command measures its 15 mm from: the edge of
// what the device can print, not Qt's default layout margins, unless the
// user chose other margins in the setup dialog.
#pragma once

#include <QMarginsF>

class QPrinter;

namespace plotwerk {

// Sets the page layout's margins to the device's own minimum margins
// (none for a PDF file, the driver's unprintable border for a printer).
void UseDeviceMargins(QPrinter& printer);

// After the setup dialog: margins that it left as they were before it
// (before, in points) or that Qt set to its own default are no choice of
// the user's and give way to the device's minimum margins; any other
// margins stay.
void SettleMarginsAfterSetup(QPrinter& printer, const QMarginsF& before);

// The page layout's margins in points.
QMarginsF MarginsInPoints(const QPrinter& printer);

} // namespace plotwerk
