// Printing on a CUPS queue of a private CUPS server: the plot is drawn at
// the resolution the queue's driver reports as its default (or the one
// chosen in the setup), and 15 mm in from the edge of what the driver can
// print, measured on the document the program handed to the queue. A job is
// confirmed: a queue that refuses it and a scheduler that is gone are
// reported. Skipped (failed under CI) when cupsd or the drivers' PPDs are
// not installed.
#include "output/print/plot_printer.h"
#include "output/print/print_error.h"
#include "output/print/queue_job_device.h"
#include "pdf_raster.h"
#include "plot/canvas.h"
#include "private_cups_server.h"
#include "support/prerequisite.h"

#include <QFile>
#include <QPrintEngine>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace plotwerk;
using namespace plotwerk::test;

// The private server runs and the driver's PPD is there (cups-daemon,
// cups-client, printer-driver-cups-pdf and cups-filters install them).
#define REQUIRE_SERVER_AND(ppd)                                                                    \
    PLOTWERK_REQUIRE(FServer, FWhyNot);                                                            \
    PLOTWERK_REQUIRE(QFile::exists(ppd), (ppd) + QStringLiteral(" is not installed"))

namespace {

const QString kCupsPdfPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
const QString kGenericPdfPpd =
    QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd");

// The message of a print that fails; empty when it succeeds.
QString PrintError(PlotPrinter& printer)
{
    try {
        PrintFilled(printer, {true, 150, 150});
    } catch (const EPrinterError& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

} // namespace

class TstPrintCups : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<PrivateCupsServer> FServer;
    QString FWhyNot;
    QTemporaryDir FDir;

private slots:
    void initTestCase()
    {
        FServer = std::make_unique<PrivateCupsServer>();
        if (!FServer->Start(FWhyNot))
            FServer.reset();
    }
    void cleanupTestCase() { FServer.reset(); }

    void queueResolutionAndMargins_data()
    {
        QTest::addColumn<QString>("ppd");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        // A4, 595 x 842 points. The PDF printer's driver prints the whole
        // sheet at 300 dpi by default: 15 mm from the sheet's edge.
        QTest::newRow("cups-pdf, whole sheet, 300 dpi")
            << QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd") << 300 << 15.0 << 15.0
            << 179.92 << 267.06;
        // The generic PDF printer leaves 18 points left and right and 36
        // points top and bottom unprinted and prints at 600 dpi.
        QTest::newRow("generic, 6.35 / 12.7 mm border, 600 dpi")
            << QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd") << 600
            << 21.35 << 27.70 << 167.20 << 241.64;
    }
    void queueResolutionAndMargins()
    {
        QFETCH(QString, ppd);
        QFETCH(int, dpi);
        QFETCH(double, left);
        QFETCH(double, top);
        QFETCH(double, width);
        QFETCH(double, height);
        REQUIRE_SERVER_AND(ppd);
        const QString queue =
            QStringLiteral("q%1").arg(QTest::currentDataTag()[0] == 'c' ? "pdf" : "generic");
        QVERIFY(FServer->AddQueue(queue, ppd));
        const QStringList spooledBefore = FServer->SpooledDocuments();

        // The system's default printer, as the program finds it.
        PlotPrinter printer;
        QCOMPARE(printer.Printer().outputFormat(), QPrinter::NativeFormat);
        QCOMPARE(printer.Printer().printerName(), queue);
        int printedDpi = 0;
        printer.OnPlace = [&](const DiagramPlacement& placed) { printedDpi = placed.Dpi; };
        PrintFilled(printer, {true, 150, 150});
        QCOMPARE(printedDpi, dpi);

        QStringList spooled = FServer->SpooledDocuments();
        for (const QString& old : spooledBefore)
            spooled.removeAll(old);
        QCOMPARE(spooled.size(), 1);
        const QString mismatch = InkMismatchOnA4(spooled[0], left, top, width, height);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

        // The queue's resolution stays with the queue: a PDF file chosen
        // afterwards is drawn at the printer's own again.
        printer.Printer().setOutputFormat(QPrinter::PdfFormat);
        printer.Printer().setOutputFileName(FDir.filePath(queue + QStringLiteral(".pdf")));
        PrintFilled(printer, {true, 150, 150});
        QCOMPARE(printedDpi, 1200);
    }

    // The scheduler refuses the job: one message naming the printer, with
    // nothing in the spool, and the next print on the same printer goes
    // through once the queue takes jobs again.
    void refusedJobIsReportedAndLeavesAWorkingPrinter()
    {
        const QString ppd = kCupsPdfPpd;
        REQUIRE_SERVER_AND(ppd);
        QVERIFY(FServer->AddQueue(QStringLiteral("qagain"), ppd));
        PlotPrinter printer;
        QCOMPARE(printer.Printer().printerName(), QStringLiteral("qagain"));
        const qsizetype spooled = FServer->SpooledDocuments().size();

        QVERIFY(FServer->RejectJobs(QStringLiteral("qagain")));
        int draws = 0;
        printer.OnPlace = [&](const DiagramPlacement&) { ++draws; };
        const QString message = PrintError(printer);
        QVERIFY2(message.startsWith(QStringLiteral(
                     "Der Drucker \u201Eqagain\u201C hat den Auftrag nicht angenommen: ")) &&
                     message.size() > 50,
                 qPrintable(message));
        QCOMPARE(FServer->SpooledDocuments().size(), spooled);

        // The queue takes jobs again (a fresh queue of the same name).
        QVERIFY(FServer->AddQueue(QStringLiteral("qagain"), ppd));
        PrintFilled(printer, {true, 150, 150});
        QCOMPARE(draws, 2);
        QCOMPARE(FServer->SpooledDocuments().size(), spooled + 1);
    }

    // A backend that fails does so after the scheduler has taken the whole
    // job: the print has succeeded, and the whole document is spooled.
    void failingBackendGetsTheWholeJob()
    {
        const QString ppd = kCupsPdfPpd;
        REQUIRE_SERVER_AND(ppd);
        QVERIFY(FServer->AddFailingQueue(QStringLiteral("qbroken"), ppd));
        const QStringList before = FServer->SpooledDocuments();
        PlotPrinter printer;
        QCOMPARE(printer.Printer().printerName(), QStringLiteral("qbroken"));
        PrintFilled(printer, {true, 150, 150});
        QStringList spooled = FServer->SpooledDocuments();
        for (const QString& old : before)
            spooled.removeAll(old);
        QCOMPARE(spooled.size(), 1);
        QFile document(spooled[0]);
        QVERIFY(document.open(QIODevice::ReadOnly));
        const QByteArray pdf = document.readAll();
        QVERIFY(pdf.startsWith("%PDF-"));
        QVERIFY(pdf.trimmed().endsWith("%%EOF"));
    }

    // The options of the setup reach the job: a resolution chosen among the
    // driver's options is the one the diagram is drawn at.
    void chosenResolutionIsDrawn()
    {
        const QString ppd = kGenericPdfPpd;
        REQUIRE_SERVER_AND(ppd);
        QVERIFY(FServer->AddQueue(QStringLiteral("qchosen"), ppd));
        PlotPrinter printer;
        QCOMPARE(printer.Printer().printerName(), QStringLiteral("qchosen"));
        printer.Printer().setCopyCount(3);
        printer.Printer().setDuplex(QPrinter::DuplexLongSide);
        printer.Printer().printEngine()->setProperty(QPrintEngine::PrintEnginePropertyKey(0xfe00),
                                                     QStringList{"Resolution", "300dpi"});
        const QueueJobOptions options = JobOptionsOf(printer.Printer());
        QCOMPARE(options.Copies, 3);
        QCOMPARE(options.Sides, QStringLiteral("two-sided-long-edge"));
        QCOMPARE(options.Media, QStringLiteral("A4"));
        QCOMPARE(options.Dpi, 300);
        int printedDpi = 0;
        printer.OnPlace = [&](const DiagramPlacement& placed) { printedDpi = placed.Dpi; };
        PrintFilled(printer, {true, 150, 150});
        QCOMPARE(printedDpi, 300);
    }

    // Last, as it ends the server: the printer was set up while the
    // scheduler ran; the print finds it gone and says so.
    void schedulerGoneBeforeThePrint()
    {
        const QString ppd = kCupsPdfPpd;
        REQUIRE_SERVER_AND(ppd);
        QVERIFY(FServer->AddQueue(QStringLiteral("qgone"), ppd));
        PlotPrinter printer;
        QCOMPARE(printer.Printer().printerName(), QStringLiteral("qgone"));
        FServer->Stop();
        const QString message = PrintError(printer);
        QVERIFY2(message.startsWith(QStringLiteral(
                     "Der Drucker \u201Eqgone\u201C hat den Auftrag nicht angenommen: ")) &&
                     message.size() > 50,
                 qPrintable(message));
    }
};

QTEST_MAIN(TstPrintCups)
#include "tst_print_cups.moc"
