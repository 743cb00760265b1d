// Submitting a job step by step through libcups, checking every answer:
// create the job, start its one document, send the bytes, finish. Qt's own
// CUPS path spools a file and never asks the scheduler how it went.
#include "output/print/cups_job.h"

#include "output/print/print_error.h"

#include <cups/cups.h>

namespace plotwerk {

namespace {

// The job options of one submission; freed with it.
class JobOptions {
public:
    ~JobOptions() { cupsFreeOptions(FCount, FOptions); }
    void Add(const QString& name, const QString& value)
    {
        if (!value.isEmpty())
            FCount = cupsAddOption(name.toUtf8().constData(), value.toUtf8().constData(), FCount,
                                   &FOptions);
    }
    int Count() const { return FCount; }
    cups_option_t* Options() const { return FOptions; }

private:
    int FCount = 0;
    cups_option_t* FOptions = nullptr;
};

// The scheduler's last answer as the cause.
[[noreturn]] void Refused(const QString& queue,
                          QString cause = QString::fromUtf8(cupsLastErrorString()))
{
    if (cause.isEmpty())
        cause = QStringLiteral("keine Antwort vom Druckdienst");
    throw EPrinterError(
        QStringLiteral("Der Drucker \u201E%1\u201C hat den Auftrag nicht angenommen: %2")
            .arg(queue, cause)
            .toStdString());
}

} // namespace

void SubmitPdfJob(const QString& queue, const QString& title, const QByteArray& pdf,
                  const QueueJobOptions& options)
{
    JobOptions job;
    // The dialog's driver options first: the choices made here on the
    // dialog's main page override them where both speak.
    for (qsizetype i = 0; i + 1 < options.Driver.size(); i += 2)
        job.Add(options.Driver[i], options.Driver[i + 1]);
    job.Add(QStringLiteral("copies"), QString::number(options.Copies));
    job.Add(QStringLiteral("multiple-document-handling"),
            options.Collate ? QStringLiteral("separate-documents-collated-copies")
                            : QStringLiteral("separate-documents-uncollated-copies"));
    job.Add(QStringLiteral("media"), options.Media);
    job.Add(QStringLiteral("sides"), options.Sides);
    if (options.Dpi > 0)
        job.Add(QStringLiteral("Resolution"), QStringLiteral("%1dpi").arg(options.Dpi));

    const QByteArray name = queue.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    const QByteArray jobTitle = title.toUtf8();
    const int id = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), jobTitle.constData(),
                                 job.Count(), job.Options());
    if (id <= 0)
        Refused(queue);
    const bool sent =
        cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), id, jobTitle.constData(),
                          CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE &&
        cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData(), size_t(pdf.size())) ==
            HTTP_STATUS_CONTINUE &&
        cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()) == IPP_STATUS_OK;
    if (!sent) {
        const QString cause = QString::fromUtf8(cupsLastErrorString());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), id, 0);
        Refused(queue, cause);
    }
}

} // namespace plotwerk
