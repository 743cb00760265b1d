// One print job on a CUPS queue, confirmed: the finished page as a PDF
// document, handed to the scheduler through libcups and accepted whole, or
// an error that says why not.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace plotwerk {

// What the setup dialog chose, as CUPS job options.
struct QueueJobOptions {
    int Copies = 1;
    bool Collate = true;
    QString Media;      // "A4", "Letter", …; empty: the queue's default
    QString Sides;      // "one-sided", "two-sided-long-edge", …; empty: default
    int Dpi = 0;        // the resolution the page was drawn at; 0: default
    QStringList Driver; // the dialog's driver options, name and value alternating
};

// Throws EPrinterError „Der Drucker „queue“ hat den Auftrag nicht
// angenommen: …“ when the scheduler refuses the job or any part of it; a
// job it had opened is then cancelled.
void SubmitPdfJob(const QString& queue, const QString& title, const QByteArray& pdf,
                  const QueueJobOptions& options);

} // namespace plotwerk
