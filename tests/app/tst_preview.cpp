// "Seitenansicht...": the page the preview shows is the page "Drucken"
// prints, its print button prints that same job, and with no printer it
// shows an A4 sheet and printing ends in the message "Drucken" gives.
#include "form_fixture.h"

#include "print/pdf_raster.h"
#include "output/print/plot_printer.h"

#include <QAction>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>

using namespace plotwerk;
using namespace plotwerk::test;

namespace {

// The resolution of the PDF file printer, at which the preview lays out its
// page and poppler rasterises the file: one pixel for one pixel.
constexpr int kDpi = 100;

QAction* PrintButton(QPrintPreviewDialog* dialog)
{
    const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction* action : dialog->findChildren<QAction*>())
        if (action->text() == print)
            return action;
    return nullptr;
}

// The preview's one page as the dialog shows it, at one pixel for each of
// the printer's, in grey.
GreyPage PreviewPage(QPrintPreviewDialog* dialog, QSize paper)
{
    auto* view = dialog->findChild<QPrintPreviewWidget*>()->findChild<QGraphicsView*>();
    const QList<QGraphicsItem*> items = view->scene()->items();
    if (items.size() != 1)
        return {};
    QImage image(paper, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        view->scene()->render(&painter, QRectF(QPointF(0, 0), QSizeF(paper)),
                              QRectF(items.first()->pos(), QSizeF(paper)));
    }
    // The dialog outlines the sheet; the plot keeps its 15 mm from there.
    {
        QPainter painter(&image);
        painter.setPen(QPen(Qt::white, 6));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(image.rect());
    }
    GreyPage page;
    page.Width = image.width();
    page.Height = image.height();
    for (int y = 0; y < image.height(); ++y)
        page.Pixels.append(reinterpret_cast<const char*>(image.constScanLine(y)), image.width());
    return page;
}

// Which 8 x 8 cells of the page hold any drawing, also a faint anti-aliased
// one: a map of the plot that both rasterisers agree on.
QVector<bool> InkedCells(const GreyPage& page)
{
    constexpr int kCell = 8;
    const int across = (page.Width + kCell - 1) / kCell;
    QVector<bool> cells(across * ((page.Height + kCell - 1) / kCell), false);
    for (int y = 0; y < page.Height; ++y)
        for (int x = 0; x < page.Width; ++x)
            if (uchar(page.Pixels[qsizetype(y) * page.Width + x]) < 224)
                cells[(y / kCell) * across + x / kCell] = true;
    return cells;
}

// Cells inked in one page and not the other, and cells inked in the first.
std::pair<int, int> CellMismatch(const GreyPage& a, const GreyPage& b)
{
    const QVector<bool> ca = InkedCells(a), cb = InkedCells(b);
    int differ = 0;
    for (qsizetype i = 0; i < ca.size(); ++i)
        differ += ca[i] != cb[i];
    return {differ, int(ca.count(true))};
}

} // namespace

class TstPrintPreview : public QObject {
    Q_OBJECT
private slots:
    void previewShowsThePrintedPage_data();
    void previewShowsThePrintedPage();
    void withoutPrinterAnA4SheetAndTheNoPrinterMessage();

private:
    QTemporaryDir FDir;
};

void TstPrintPreview::previewShowsThePrintedPage_data()
{
    QTest::addColumn<bool>("autoSize");
    QTest::addColumn<int>("orientation");
    QTest::newRow("filling an A4 page") << true << int(QPageLayout::Portrait);
    QTest::newRow("80 x 50 mm, landscape") << false << int(QPageLayout::Landscape);
}

void TstPrintPreview::previewShowsThePrintedPage()
{
    QFETCH(bool, autoSize);
    QFETCH(int, orientation);
    FormFixture f;
    TMainForm& form = *f.form;
    // Term captions stand in the margin, which the preview washes out.
    form.DrawTermsCheck->setChecked(false);
    form.AutoSize->setChecked(autoSize);
    form.BreitEd->SetText("80");
    form.HochEd->SetText("50");
    QPrinter& printer = form.Printer.Printer();
    const QString printed = FDir.filePath(QString("drucken-%1.pdf").arg(autoSize));
    const QString fromPreview = FDir.filePath(QString("vorschau-%1.pdf").arg(autoSize));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
    printer.setResolution(kDpi);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Orientation(orientation));
    form.Drucken1Click();
    const GreyPage paper = Rasterise(printed, kDpi);
    QVERIFY(paper.Width > 0);

    GreyPage shown;
    bool answered = false;
    AnswerNextDialog<QPrintPreviewDialog>([&](QPrintPreviewDialog* dialog) {
        answered = true;
        shown = PreviewPage(dialog, QSize(paper.Width, paper.Height));
        form.Printer.Printer().setOutputFileName(fromPreview);
        QAction* print = PrintButton(dialog);
        if (print)
            print->trigger();
        else
            dialog->reject();
    });
    form.Seitenansicht1Click();
    QVERIFY(answered);
    const QRect paperInk = InkBounds(paper);
    const QRect shownInk = InkBounds(shown);
    QVERIFY2(paperInk.isValid() &&
                 (paperInk.topLeft() - shownInk.topLeft()).manhattanLength() <= 2 &&
                 (paperInk.bottomRight() - shownInk.bottomRight()).manhattanLength() <= 2,
             qPrintable(QString("ink of the printed page %1,%2 %3x%4, of the preview %5,%6 %7x%8")
                            .arg(paperInk.x())
                            .arg(paperInk.y())
                            .arg(paperInk.width())
                            .arg(paperInk.height())
                            .arg(shownInk.x())
                            .arg(shownInk.y())
                            .arg(shownInk.width())
                            .arg(shownInk.height())));
    const auto [differ, inked] = CellMismatch(paper, shown);
    QVERIFY2(inked > 100 && differ <= inked / 50,
             qPrintable(QString("%1 of %2 inked cells differ").arg(differ).arg(inked)));

    // The dialog's print button printed the same job into the file.
    const GreyPage again = Rasterise(fromPreview, kDpi);
    QCOMPARE(again.Width, paper.Width);
    QCOMPARE(again.Height, paper.Height);
    QVERIFY(again.Pixels == paper.Pixels);
}

void TstPrintPreview::withoutPrinterAnA4SheetAndTheNoPrinterMessage()
{
    FormFixture f;
    TMainForm& form = *f.form;
    QPrinter& printer = form.Printer.Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString());
    printer.setPageSize(QPageSize(QPageSize::Letter));
    ErrorBoxWatch errors;
    QPageSize::PageSizeId shownSize = QPageSize::Custom;
    int pages = 0;
    AnswerNextDialog<QPrintPreviewDialog>([&](QPrintPreviewDialog* dialog) {
        shownSize = form.Printer.Printer().pageLayout().pageSize().id();
        pages = dialog->findChild<QPrintPreviewWidget*>()->pageCount();
        if (QAction* print = PrintButton(dialog))
            print->trigger();
        else
            dialog->reject();
    });
    // As a menu command: the error reaches the error box as from "Drucken".
    form.Seitenansicht1->trigger();
    QTRY_COMPARE(errors.boxes.size(), std::size_t(1));
    QCOMPARE(shownSize, QPageSize::A4);
    QCOMPARE(pages, 1);
    QCOMPARE(errors.boxes[0].text, QString(kNoPrinterMessage) + ".");
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

PLOTWERK_APP_TEST_MAIN(TstPrintPreview)
#include "tst_preview.moc"
