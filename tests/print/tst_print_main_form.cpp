// "Drucken" from the main window: it prints the current settings on the
// chosen printer and leaves the screen view and the bitmap that image
// export saves exactly as they were, also when it fails.
#include "app/main_form.h"
#include "app/error_box.h"
#include "output/print/print_error.h"

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

using namespace plotwerk;

// Calls the main window's print handler directly and checks what it leaves behind in the window
// and on disk. One test shows the form, notes its bitmap, view size and counters, prints with or
// without a usable printer, and compares them afterwards. The other looks only at the error text,
// which must quote the menu captions of the live form. Both set up the form's own QPrinter, so
// they depend on how it reacts to an empty output file name.
class TstPrintMainForm : public QObject {
    Q_OBJECT

private:
    QTemporaryDir FDir;

    static void Settle()
    {
        // Handling one event can post further ones, so several rounds are run to let follow-up
        // repaints happen before anything is counted.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }

private slots:
    void printingLeavesTheScreenAlone_data()
    {
        QTest::addColumn<bool>("hasPrinter");
        QTest::newRow("PDF file") << true;
        QTest::newRow("no printer") << false;
    }
    void printingLeavesTheScreenAlone()
    {
        QFETCH(bool, hasPrinter);
        TMainForm form;
        int renders = 0;
        form.OnRender = [&](const PlotSettings&) { ++renders; };
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        Settle();
        // Proves that the hook does count renders; otherwise the zero expected after printing
        // would mean nothing.
        QVERIFY(renders > 0);
        // A deep copy, so that the reference shares no pixels with the bitmap the form goes on
        // using.
        const QImage before = form.Bitmap().copy();
        const QSize viewBefore = form.PaintBox1->size();
        const int copiesBefore = form.CopyCount();
        renders = 0;

        const QString file = FDir.filePath(QStringLiteral("form-%1.pdf").arg(hasPrinter));
        QPrinter& printer = form.Printer.Printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(hasPrinter ? file : QString());
        // Setting an empty file name switches QPrinter back to native output, so the PDF format is
        // set again. That leaves a PDF printer without a file, the state which counts as having no
        // printer.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(300);
        if (hasPrinter)
            form.Drucken1Click();
        else
            QVERIFY_THROWS_EXCEPTION(EPrinterError, form.Drucken1Click());
        // Gives a repaint that printing might have queued the chance to run and be counted.
        Settle();

        QCOMPARE(QFile::exists(file), hasPrinter);
        QCOMPARE(renders, 0);
        QCOMPARE(form.CopyCount(), copiesBefore);
        QCOMPARE(form.PaintBox1->size(), viewBefore);
        QVERIFY(form.Bitmap() == before);
    }

    void noPrinterBoxShowsTheWayOut()
    {
        TMainForm form;
        QPrinter& printer = form.Printer.Printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString());
        printer.setOutputFormat(QPrinter::PdfFormat);
        QString message;
        try {
            form.Drucken1Click();
        } catch (const EPrinterError& error) {
            // If nothing is thrown, the message stays empty and the first check below fails, so a
            // missing error is noticed too.
            message = WithFullStop(QString::fromUtf8(error.what()));
        }
        // The first sentence as before, then where to choose a PDF file,
        // under the menu item's caption as the window shows it.
        QVERIFY2(message.startsWith(QStringLiteral("Es ist kein Drucker installiert. ")),
                 qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("PDF-Datei")), qPrintable(message));
        // The caption is read from the menu item, less the & that marks its shortcut key, so
        // renaming the item without adapting the message fails here.
        QVERIFY2(
            message.contains(
                QStringLiteral("\u201E%1\u201C").arg(form.Druckereinrichten1->text().remove(u'&'))),
            qPrintable(message));
        QVERIFY2(message.contains(
                     QStringLiteral("\u201E%1\u201C").arg(form.Datei1->title().remove(u'&'))),
                 qPrintable(message));
        QVERIFY(message.endsWith(u'.'));
    }
};

QTEST_MAIN(TstPrintMainForm)
#include "tst_print_main_form.moc"
