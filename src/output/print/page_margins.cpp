// QPrinter starts every engine with margins of 10 points and carries a
// layout over from one device to the next; neither says anything about
// the paper the device can reach.
#include "output/print/page_margins.h"

#include <QPageLayout>
#include <QPrinter>

#include <cmath>

namespace plotwerk {

namespace {

// What Qt puts on a new print engine's page layout.
constexpr double kQtDefaultMarginPt = 10;

// The dialog shows margins in millimetres to two places and gives back
// what it shows, so a margin it only passed through may come back a few
// hundredths of a point off.
constexpr double kSameMarginPt = 0.1;

bool Same(const QMarginsF& a, const QMarginsF& b)
{
    return std::abs(a.left() - b.left()) < kSameMarginPt &&
           std::abs(a.top() - b.top()) < kSameMarginPt &&
           std::abs(a.right() - b.right()) < kSameMarginPt &&
           std::abs(a.bottom() - b.bottom()) < kSameMarginPt;
}

} // namespace

QMarginsF MarginsInPoints(const QPrinter& printer)
{
    return printer.pageLayout().margins(QPageLayout::Point);
}

void UseDeviceMargins(QPrinter& printer)
{
    const QPageLayout layout = printer.pageLayout();
    printer.setPageMargins(layout.minimumMargins(), layout.units());
}

void SettleMarginsAfterSetup(QPrinter& printer, const QMarginsF& before)
{
    const QMarginsF after = MarginsInPoints(printer);
    const QMarginsF qtDefault(kQtDefaultMarginPt, kQtDefaultMarginPt, kQtDefaultMarginPt,
                              kQtDefaultMarginPt);
    if (Same(after, before) || Same(after, qtDefault))
        UseDeviceMargins(printer);
}

} // namespace plotwerk
