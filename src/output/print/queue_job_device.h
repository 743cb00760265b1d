// The print device for a CUPS queue: the page is drawn into a PDF document
// at the resolution the job will print at and submitted as one job whose
// acceptance the scheduler confirms (cups_job.h).
#pragma once

#include "output/print/cups_job.h"
#include "output/print/memory_pdf_device.h"

namespace plotwerk {

// The job options the setup dialog left on printer: copies, collation,
// paper, duplex, the driver options of its advanced page, and the
// resolution the job prints at (chosen there, else the queue's default).
QueueJobOptions JobOptionsOf(QPrinter& printer);

class QueueJobDevice final : public MemoryPdfDevice {
public:
    // The queue is the printer's; options say how the job is printed,
    // options.Dpi the resolution the page is drawn at.
    QueueJobDevice(const QPrinter& printer, int screenDpi, const QueueJobOptions& options);
    ~QueueJobDevice() override = default;

protected:
    void CheckTarget() override { }
    // Throws EPrinterError naming the printer when the job was refused.
    void Deliver(const QByteArray& pdf) override;

private:
    QString FQueue;
    QueueJobOptions FOptions;
};

} // namespace plotwerk
