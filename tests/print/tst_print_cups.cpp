// Printing on a CUPS queue of a private CUPS server: the plot is drawn at
// the resolution the queue's driver reports as its default, and 15 mm in
// from the edge of what the driver can print. Measured on the document the
// program handed to the queue. Skipped when cupsd or the drivers' PPDs are
// not installed.
#include "output/print/plot_printer.h"
#include "output/print/print_error.h"
#include "pdf_raster.h"
#include "plot/canvas.h"
#include "private_cups_server.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace plotwerk;
using namespace plotwerk::test;

class TestPrintCups : public QObject {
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
            << QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd") << 300 << 15.0 << 15.0 << 179.92
            << 267.06;
        // The generic PDF printer leaves 18 points left and right and 36
        // points top and bottom unprinted and prints at 600 dpi.
        QTest::newRow("generic, 6.35 / 12.7 mm border, 600 dpi")
            << QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd") << 600 << 21.35
            << 27.70 << 167.20 << 241.64;
    }
    void queueResolutionAndMargins()
    {
        QFETCH(QString, ppd);
        QFETCH(int, dpi);
        QFETCH(double, left);
        QFETCH(double, top);
        QFETCH(double, width);
        QFETCH(double, height);
        if (!FServer)
            QSKIP(qPrintable(FWhyNot));
        if (!QFile::exists(ppd))
            QSKIP(qPrintable(ppd + QStringLiteral(" is not installed (printer-driver-cups-pdf, cups-filters)")));
        const QString queue = QStringLiteral("q%1").arg(QTest::currentDataTag()[0] == 'c' ? "pdf" : "generic");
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

    void failedJobLeavesAWorkingPrinter()
    {
        if (!FServer)
            QSKIP(qPrintable(FWhyNot));
        const QString ppd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
        if (!QFile::exists(ppd))
            QSKIP(qPrintable(ppd + QStringLiteral(" is not installed (printer-driver-cups-pdf)")));
        QVERIFY(FServer->AddQueue(QStringLiteral("qagain"), ppd));
        PlotPrinter printer;
        QCOMPARE(printer.Printer().printerName(), QStringLiteral("qagain"));
        const qsizetype spooled = FServer->SpooledDocuments().size();

        // The CUPS client spools the job through a file in TMPDIR: with
        // that folder gone the job cannot even begin.
        const QByteArray tmpdir = qgetenv("TMPDIR");
        qputenv("TMPDIR", FDir.filePath(QStringLiteral("missing")).toLocal8Bit());
        int draws = 0;
        printer.OnPlace = [&](const DiagramPlacement&) { ++draws; };
        QVERIFY_THROWS_EXCEPTION(EPrinterError, PrintFilled(printer, {true, 150, 150}));
        if (tmpdir.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpdir);
        QCOMPARE(draws, 0);
        QCOMPARE(FServer->SpooledDocuments().size(), spooled);

        // The next print goes to the same queue, complete.
        PrintFilled(printer, {true, 150, 150});
        QCOMPARE(draws, 1);
        QCOMPARE(printer.Printer().printerName(), QStringLiteral("qagain"));
        QCOMPARE(FServer->SpooledDocuments().size(), spooled + 1);
    }
};

QTEST_MAIN(TestPrintCups)
#include "tst_print_cups.moc"
