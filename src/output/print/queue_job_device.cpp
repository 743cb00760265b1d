// The print queue as the target of a memory PDF device.
#include "output/print/queue_job_device.h"

#include "output/print/queue_resolution.h"

#include <QPrintEngine>
#include <QPrinter>
#include <QRegularExpression>

namespace plotwerk {

namespace {

// Where Qt's print dialog keeps the driver options of its advanced page:
// name and value alternating.
constexpr auto kDriverOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// DuplexAuto is the one mode without a sides keyword of its own: it leaves the switch and yields
// the empty string.
QString SidesOf(QPrinter::DuplexMode duplex)
{
    switch (duplex) {
    case QPrinter::DuplexLongSide: return QStringLiteral("two-sided-long-edge");
    case QPrinter::DuplexShortSide: return QStringLiteral("two-sided-short-edge");
    case QPrinter::DuplexNone: return QStringLiteral("one-sided");
    case QPrinter::DuplexAuto: break;
    }
    return {};
}

// "600dpi" or "600x1200dpi" from the driver's Resolution option; 0 if none.
int ChosenResolution(const QStringList& driver)
{
    // Steps over whole pairs, so a value that happens to read "Resolution" is never taken for a
    // name, and the bound skips a last name left without a value.
    for (qsizetype i = 0; i + 1 < driver.size(); i += 2) {
        if (driver[i] != QLatin1String("Resolution"))
            continue;
        // Only the figure across is captured: "600x1200dpi" gives 600, as "600dpi" does. Any other
        // wording fails the match and the search goes on with the later pairs.
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^(\\d+)(x\\d+)?dpi$")).match(driver[i + 1]);
        if (m.hasMatch())
            return m.captured(1).toInt();
    }
    return 0;
}

} // namespace

QueueJobOptions JobOptionsOf(QPrinter& printer)
{
    QueueJobOptions options;
    options.Copies = printer.copyCount();
    options.Collate = printer.collateCopies();
    options.Media = printer.pageLayout().pageSize().key();
    options.Sides = SidesOf(printer.duplex());
    if (QPrintEngine* engine = printer.printEngine())
        options.Driver = engine->property(kDriverOptions).toStringList();
    // Reads options.Driver, so it has to come after the engine's property was fetched; without an
    // engine the list is empty and the result is 0.
    options.Dpi = ChosenResolution(options.Driver);
    // The server is asked only when the dialog's options name no usable resolution. Its answer may
    // be 0 too, which the device's constructor then has to handle.
    if (options.Dpi <= 0)
        options.Dpi = QueueDefaultResolution(printer.printerName());
    return options;
}

// A Dpi of 0 makes the page be drawn at the printer's own resolution, while FOptions keeps the 0
// and hands it on with the job.
QueueJobDevice::QueueJobDevice(const QPrinter& printer, int screenDpi,
                               const QueueJobOptions& options)
    : MemoryPdfDevice(printer, screenDpi, options.Dpi > 0 ? options.Dpi : printer.resolution(),
                      printer.printerName()),
      FQueue(printer.printerName()),
      FOptions(options)
{ }

void QueueJobDevice::Deliver(const QByteArray& pdf)
{
    SubmitPdfJob(FQueue, Title(), pdf, FOptions);
}

} // namespace plotwerk
