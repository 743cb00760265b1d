// The program's printer on real output: a PDF file at 600 dpi, rasterised
// with poppler's pdftoppm and measured; and the failures of the printer
// layer, which must leave nothing printed and no job open.
#include "formula/formula_engine.h"
#include "formula/math_errors.h"
#include "output/print/plot_printer.h"
#include "output/print/print_error.h"
#include "output/print/pdf_file_device.h"
#include "plot/draw_graph.h"
#include "plot/qpainter_canvas.h"
#include "pdf_raster.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

using namespace plotwerk;
using namespace plotwerk::test;

namespace {

// Prints through PlotPrinter into real PDF files and checks size, fonts, error messages and what
// remains on disk. PrintToPdf prints nothing itself: it only sets the file, resolution, sheet and
// margins on the printer's QPrinter, and the tests start the job afterwards. The size test then
// rasterises the PDF at the same 600 dpi, so that one raster pixel is one printer pixel. The
// failure tests count placements through OnPlace to see whether a job got as far as drawing, and
// look through the shared temporary folder for leftovers.
void PrintToPdf(PlotPrinter& printer, const QString& file)
{
    QPrinter& q = printer.Printer();
    q.setOutputFormat(QPrinter::PdfFormat);
    q.setOutputFileName(file);
    // The expected 354, 708 and 3543 pixels in trueSizeOnPaper hold for this resolution only.
    q.setResolution(600);
    q.setPageSize(QPageSize(QPageSize::A4));
    q.setPageOrientation(QPageLayout::Portrait);
    // Margins other than zero keep the printable corner apart from the paper's corner, so a plot
    // measured from the wrong one is detected.
    q.setPageMargins(QMarginsF(10, 12, 10, 12), QPageLayout::Millimeter);
}

} // namespace

class TstPlotPrinter : public QObject {
    Q_OBJECT

private:
    // Shared by all tests of the class and removed with it. Each test therefore uses file names of
    // its own.
    QTemporaryDir FDir;

private slots:
    void trueSizeOnPaper_data()
    {
        QTest::addColumn<bool>("autoSize");
        QTest::newRow("millimetres") << false;
        QTest::newRow("printable area") << true;
    }
    void trueSizeOnPaper()
    {
        QFETCH(bool, autoSize);
        const QString file = FDir.filePath(QStringLiteral("plot-%1.pdf").arg(autoSize));
        PlotPrinter printer;
        PrintToPdf(printer, file);
        // In pixels at 600 dpi, counted from the corner of the sheet like the raster, so both can
        // be compared directly.
        const QRect printable = printer.Printer().pageLayout().paintRectPixels(600);

        // The real plot, dark on a dark ground with a one-pixel pen, and
        // nothing drawn in the margin.
        PlotSettings settings;
        // A black ground makes the whole diagram count as ink, so the ink bounds are the edges of
        // the diagram.
        settings.BackgroundColor = clBlack;
        settings.LineThicknessMm = 0;
        settings.ShowAchsen = false;
        settings.DrawTermsCheck = false;
        TFormulaEngine engine;
        printer.Print({autoSize, 150, 150}, 96, settings, engine);

        const QString info = Run(QStringLiteral("pdfinfo"), {file});
        QVERIFY2(info.contains(QRegularExpression("Pages:\\s+1\\n")), qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression("Title:\\s+Plotwerk\\n")), qPrintable(info));

        const GreyPage page = Rasterise(file, 600);
        QVERIFY(page.Width > 0);
        const QRect fill = InkBounds(page);
        QVERIFY(fill.isValid());
        // 15 mm from the printable corner, not from the paper's.
        QVERIFY2(qAbs(fill.left() - (printable.left() + 354)) <= 1,
                 qPrintable(QString::number(fill.left())));
        QVERIFY2(qAbs(fill.top() - (printable.top() + 354)) <= 1,
                 qPrintable(QString::number(fill.top())));
        // 708 is the 354-pixel margin on both sides. In millimetres, 150 mm at 600 dpi give 3543
        // pixels whatever the page. The checks allow one pixel for rounding at the edges.
        const QSize expected = autoSize ? printable.size() - QSize(708, 708) : QSize(3543, 3543);
        QVERIFY2(qAbs(fill.width() - expected.width()) <= 1,
                 qPrintable(QString::number(fill.width())));
        QVERIFY2(qAbs(fill.height() - expected.height()) <= 1,
                 qPrintable(QString::number(fill.height())));
    }

    // The size is rounded twice, first to whole points and then to printer pixels. 11 * 72 / 96 =
    // 8.25 becomes 8 points, and 8 * 600 / 72 = 66.7 becomes 67 pixels; without the first step it
    // would be 69.
    void fontCarriesOverInWholePoints_data()
    {
        QTest::addColumn<int>("screenDpi");
        QTest::addColumn<int>("printerDpi");
        QTest::addColumn<int>("pixels");
        // 11 pixels at 96 dpi are 8 points.
        QTest::newRow("600 dpi") << 96 << 600 << 67;
        QTest::newRow("1200 dpi") << 96 << 1200 << 133;
        QTest::newRow("300 dpi") << 96 << 300 << 33;
        // 11 pixels at 120 dpi are 6.6, so 7 points.
        QTest::newRow("120-dpi screen") << 120 << 600 << 58;
    }
    void fontCarriesOverInWholePoints()
    {
        QFETCH(int, screenDpi);
        QFETCH(int, printerDpi);
        QFETCH(int, pixels);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(FDir.filePath(QStringLiteral("font.pdf")));
        printer.setResolution(printerDpi);
        // Uses the device directly, without PlotPrinter, so that both resolutions can be chosen
        // freely.
        PdfFileDevice device(printer, screenDpi);
        device.BeginDocument();
        // The cast to a reference throws std::bad_cast if the device hands out another kind of
        // canvas, which fails the test.
        auto& canvas = dynamic_cast<QPainterCanvas&>(device.PageCanvas());
        canvas.AssignFont(PlotFont{});
        QCOMPARE(canvas.CurrentQFont().pixelSize(), pixels);
        device.EndDocument();
    }

    void noPrinterIsAClearError()
    {
        // What QPrinter quietly falls back to when the system has no printer.
        PlotPrinter printer;
        printer.Printer().setOutputFormat(QPrinter::PdfFormat);
        printer.Printer().setOutputFileName(QString());
        // The empty name has switched the printer to native output; this brings back PDF output
        // with no file to write to.
        printer.Printer().setOutputFormat(QPrinter::PdfFormat);
        int draws = 0;
        try {
            printer.OnPlace = [&](const DiagramPlacement&) { ++draws; };
            PrintFilled(printer, {});
            QFAIL("printing without a printer succeeded");
        } catch (const EPrinterError& error) {
            // The way out is part of the message: the menu item as the
            // program captions it.
            QCOMPARE(
                QString::fromUtf8(error.what()),
                QStringLiteral("Es ist kein Drucker installiert. Um in eine PDF-Datei zu drucken, "
                               "w\u00E4hlen Sie im Men\u00FC \u201EDatei\u201C unter "
                               "\u201EDrucker einrichten...\u201C die Ausgabe in eine Datei"));
        }
        // The missing printer must be noticed before the diagram is placed, not after drawing it.
        QCOMPARE(draws, 0);
    }

    void unwritableFileIsAClearError_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("draws");
        // Both are refused when the job opens, before anything is drawn.
        QTest::newRow("missing folder") << QStringLiteral("missing/plot.pdf") << 0;
        QTest::newRow("a folder by that name") << QStringLiteral("folder.pdf") << 0;
    }
    void unwritableFileIsAClearError()
    {
        QFETCH(QString, name);
        QFETCH(int, draws);
        // Occupies the target name with a folder. mkpath also succeeds when the folder already
        // exists, so it can run for both rows, while the folder "missing" is never created.
        QVERIFY(QDir(FDir.path()).mkpath(QStringLiteral("folder.pdf")));
        const QString file = FDir.filePath(name);
        PlotPrinter printer;
        PrintToPdf(printer, file);
        int drawn = 0;
        try {
            printer.OnPlace = [&](const DiagramPlacement&) { ++drawn; };
            PrintFilled(printer, {});
            QFAIL("printing into an unwritable file succeeded");
        } catch (const EPrinterError& error) {
            // The user has to learn which file could not be written, so the full path must be in
            // the message.
            QVERIFY2(QString::fromUtf8(error.what()).contains(file), error.what());
        }
        QCOMPARE(drawn, draws);
        // The failed job must leave the chosen file name set on the printer, so that the next
        // attempt goes to the same place.
        QCOMPARE(printer.Printer().outputFileName(), file);
        // Nothing half-written is left beside the target either.
        QCOMPARE(
            QDir(FDir.path()).entryList({"folder.pdf*", "plot.pdf*"}, QDir::Files | QDir::Hidden),
            QStringList{});
    }

    // A job that fails while drawing must not touch the PDF an earlier job wrote under the same
    // name. A good file is printed first and its bytes are compared after the failure.
    void drawGraphErrorKeepsTheEarlierFile()
    {
        const QString file = FDir.filePath(QStringLiteral("kept.pdf"));
        PlotPrinter printer;
        PrintToPdf(printer, file);
        PrintFilled(printer, {false, 150, 150});
        QFile before(file);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray good = before.readAll();
        before.close();

        TFormulaEngine engine;
        QVERIFY_THROWS_EXCEPTION(EZeroDivide,
                                 printer.Print({false, 150, 150}, 96, FailingDiagram(), engine));
        QFile after(file);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), good);
        // No partial or temporary file whose name begins like the target may remain beside it.
        QCOMPARE(QDir(FDir.path()).entryList({"kept*"}, QDir::Files), QStringList{"kept.pdf"});

        // The abandoned job is closed: the next print goes through.
        QFile::remove(file);
        // The old file was removed first, so its existence afterwards shows that this job wrote
        // it.
        PrintFilled(printer, {false, 100, 100});
        QVERIFY(QFile::exists(file));
        QCOMPARE(printer.Printer().outputFileName(), file);
    }
};

// Provides a full QApplication, which the fonts and painting on a real QPrinter need.
QTEST_MAIN(TstPlotPrinter)
#include "tst_printer.moc"
