// Where the plot lands on paper with the printer as the program finds it:
// 15 mm in from the edge of what the device can print, which for a PDF file
// is the sheet's edge, both straight away and after the setup dialog.
// Measured on the PDF itself with poppler's tools.
#include "output/print/page_margins.h"
#include "output/print/plot_printer.h"
#include "pdf_raster.h"
#include "plot/canvas.h"

#include <QApplication>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace plotwerk;
using namespace plotwerk::test;

namespace {

// Accepts the printer setup dialog once it is up, as a user would who typed
// a file name for printing to a file and pressed the button.
void AcceptSetupWithFile(const QString& file)
{
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, file] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        timer->stop();
        timer->deleteLater();
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename")))
            name->setText(file);
        dialog->accept();
    });
    timer->start(10);
}

} // namespace

class TstPrintMargins : public QObject {
    Q_OBJECT

private:
    QTemporaryDir FDir;

    void CheckSheet(const QString& file, double left, double top, double width, double height)
    {
        const QString mismatch = InkMismatchOnA4(file, left, top, width, height);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

private slots:
    void initTestCase()
    {
        // No printer at all, as in CI: the CUPS client finds no server.
        qputenv("CUPS_SERVER", FDir.filePath(QStringLiteral("no-cups.sock")).toLocal8Bit());
    }

    void pdfFileFromTheSheetEdge_data()
    {
        QTest::addColumn<bool>("autoSize");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        // A4 is 595 x 842 points, 9916 x 14033 pixels at 1200 dpi; less 2 x 708.
        QTest::newRow("automatic size") << true << 179.92 << 267.06;
        QTest::newRow("millimetres") << false << 150.0 << 150.0;
    }
    void pdfFileFromTheSheetEdge()
    {
        QFETCH(bool, autoSize);
        QFETCH(double, width);
        QFETCH(double, height);
        const QString file = FDir.filePath(QStringLiteral("sheet-%1.pdf").arg(autoSize));
        PlotPrinter printer;
        QCOMPARE(printer.Printer().outputFormat(), QPrinter::PdfFormat);
        printer.Printer().setOutputFileName(file);
        int dpi = 0;
        printer.OnPlace = [&](const DiagramPlacement& placed) { dpi = placed.Dpi; };
        PrintFilled(printer, {autoSize, 150, 150});
        // A PDF file keeps the high resolution.
        QCOMPARE(dpi, 1200);
        CheckSheet(file, 15, 15, width, height);
    }

    void setupDialogKeepsTheSheetEdge()
    {
        const QString file = FDir.filePath(QStringLiteral("after-setup.pdf"));
        PlotPrinter printer;
        AcceptSetupWithFile(file);
        printer.Setup(nullptr);
        QCOMPARE(printer.Printer().outputFileName(), file);
        PrintFilled(printer, {true, 150, 150});
        CheckSheet(file, 15, 15, 179.92, 267.06);
    }

    void marginsAfterSetup_data()
    {
        QTest::addColumn<QMarginsF>("before");
        QTest::addColumn<QMarginsF>("after");
        QTest::addColumn<QMarginsF>("kept");
        const QMarginsF none;
        const QMarginsF user(20, 30, 40, 50);
        QTest::newRow("left as they were") << user << user << none;
        QTest::newRow("Qt's default") << none << QMarginsF(10, 10, 10, 10) << none;
        QTest::newRow("passed through millimetres") << none << QMarginsF(0.02, 0, 0.02, 0) << none;
        QTest::newRow("the user's own") << none << user << user;
    }
    void marginsAfterSetup()
    {
        QFETCH(QMarginsF, before);
        QFETCH(QMarginsF, after);
        QFETCH(QMarginsF, kept);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        QVERIFY(printer.setPageMargins(after, QPageLayout::Point));
        SettleMarginsAfterSetup(printer, before);
        const QMarginsF margins = MarginsInPoints(printer);
        QVERIFY2(qAbs(margins.left() - kept.left()) < 1e-6 &&
                     qAbs(margins.top() - kept.top()) < 1e-6 &&
                     qAbs(margins.right() - kept.right()) < 1e-6 &&
                     qAbs(margins.bottom() - kept.bottom()) < 1e-6,
                 qPrintable(QStringLiteral("%1 %2 %3 %4")
                                .arg(margins.left())
                                .arg(margins.top())
                                .arg(margins.right())
                                .arg(margins.bottom())));
    }
};

QTEST_MAIN(TstPrintMargins)
#include "tst_print_margins.moc"
