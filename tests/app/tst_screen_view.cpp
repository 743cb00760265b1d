// The screen view: the paint box's size, resizing before drawing, the
// wheel, frames that cannot go straight onto the window, and what the user
// sees when a drawing fails.
#include "form_fixture.h"

#include "formula/formula_engine.h"
#include "output/render/render_to_image.h"
#include "widgets/spin_edit.h"

#include <QBackingStore>
#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>

using namespace plotwerk;
using namespace plotwerk::test;

namespace {

void SendWheel(QWidget* target, QPoint angle)
{
    QWheelEvent event(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(), angle,
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

void Type(QLineEdit* editor, const QString& text)
{
    editor->setFocus();
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, text);
}

// The window's own backing store, in device pixels.
QImage* WindowPixels(const QWidget& widget)
{
    QPaintDevice* device = widget.window()->backingStore()->paintDevice();
    return device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
}

// How many pixels differ between `a` at `atA` and `b` at `atB` over `size`.
int PixelsApart(const QImage& a, QPoint atA, const QImage& b, QPoint atB, QSize size)
{
    int apart = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            apart += (a.pixel(atA + QPoint(x, y)) & 0xFFFFFF) !=
                     (b.pixel(atB + QPoint(x, y)) & 0xFFFFFF);
    return apart;
}

// How many pixels of the window's own backing store under `box` are of
// another colour than `colour`.
int PixelsUnlike(const QWidget& box, QRgb colour)
{
    const QImage* store = WindowPixels(box);
    if (!store)
        return -1;
    const qreal ratio = box.devicePixelRatio();
    const QRect rect(box.mapTo(box.window(), QPoint(0, 0)) * ratio, box.size() * ratio);
    int unlike = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            unlike += (store->pixel(x, y) & 0xFFFFFF) != (colour & 0xFFFFFF);
    return unlike;
}

} // namespace

class TstScreenView : public QObject {
    Q_OBJECT
private slots:
    void automaticSizeFollowsTheScrollBox();
    void millimetreSizeAtScreenDpi();
    void resizeFirstThenDrawAtTheNextPaint();
    void windowResizeWithFixedSizeDrawsNothing();
    void wheelScrollsTenPixelsPerEvent();
    void partlyShownBoxShowsTheBitmap();
    void hiddenWindowDrawsIntoTheBitmap();
    void failingSettingsGiveOneBoxUntilChanged();
    void hugeSizeGivesOneBoxAndStaysUsable();
    void emptySizeDrawsNothing();
};

void TstScreenView::automaticSizeFollowsTheScrollBox()
{
    FormFixture f(QSize(854, 428));
    TMainForm& form = *f.form;
    QCOMPARE(form.ScrollBox1->size(), QSize(854, 428));
    QCOMPARE(form.PaintBox1->size(), QSize(849, 423));
    QCOMPARE(form.Bitmap().size(), QSize(849, 423));
    QVERIFY(!form.ScrollBox1->horizontalScrollBar()->isVisible());
    QVERIFY(!form.ScrollBox1->verticalScrollBar()->isVisible());
    f.SetScrollBoxSize(QSize(700, 300));
    QCOMPARE(form.PaintBox1->size(), QSize(695, 295));
    QCOMPARE(form.Bitmap().size(), QSize(695, 295));
}

void TstScreenView::millimetreSizeAtScreenDpi()
{
    FormFixture f;
    TMainForm& form = *f.form;
    QCOMPARE(form.PaintBox1->logicalDpiX(), 96);
    form.AutoSize->click();
    f.Settle();
    QCOMPARE(form.PaintBox1->size(), QSize(566, 566));
    QCOMPARE(form.Bitmap().size(), QSize(566, 566));
    form.HochEd->SetText("1");
    f.Settle();
    QCOMPARE(form.PaintBox1->size(), QSize(566, 3));
}

void TstScreenView::resizeFirstThenDrawAtTheNextPaint()
{
    FormFixture f;
    TMainForm& form = *f.form;
    f.renders.clear();
    form.AutoSize->click(); // to 150 mm: only resizes
    QCOMPARE(form.PaintBox1->size(), QSize(566, 566));
    QCOMPARE(f.renders.size(), std::size_t(0));
    f.Settle();
    QCOMPARE(f.renders.size(), std::size_t(1));
    form.AutoSize->click(); // back to the scroll box: only resizes
    QCOMPARE(f.renders.size(), std::size_t(1));
    f.Settle();
    QCOMPARE(f.renders.size(), std::size_t(2));
    QCOMPARE(form.Bitmap().size(), QSize(849, 423));
    // A change at the same size draws at once and copies once.
    const int copies = form.CopyCount();
    form.Edit2->setText("x*x");
    QCOMPARE(f.renders.size(), std::size_t(3));
    QCOMPARE(form.CopyCount(), copies + 1);
    // Repaints by the toolkit with nothing changed only copy again.
    form.PaintBox1->repaint();
    form.update();
    f.Settle();
    QCOMPARE(f.renders.size(), std::size_t(3));
}

void TstScreenView::windowResizeWithFixedSizeDrawsNothing()
{
    FormFixture f;
    f.form->AutoSize->click();
    f.Settle();
    f.renders.clear();
    f.SetScrollBoxSize(QSize(400, 300));
    QCOMPARE(f.form->PaintBox1->size(), QSize(566, 566));
    QCOMPARE(f.renders.size(), std::size_t(0));
    QVERIFY(f.form->ScrollBox1->verticalScrollBar()->isVisible());
}

void TstScreenView::wheelScrollsTenPixelsPerEvent()
{
    FormFixture f;
    TMainForm& form = *f.form;
    QScrollBar* bar = form.ScrollBox1->verticalScrollBar();
    SendWheel(form.ScrollBox1->viewport(), QPoint(0, -120));
    QCOMPARE(bar->value(), 0); // automatic size: nothing to scroll
    form.AutoSize->click();
    f.Settle();
    const int range = bar->maximum();
    QVERIFY(range > 30);
    struct Step {
        QWidget* target;
        QPoint angle;
        int expected;
    };
    const std::vector<Step> steps{
        {form.PaintBox1, {0, -120}, 10},    {form.ScrollBox1->viewport(), {0, -120}, 20},
        {form.Panel1, {0, -120}, 30},       {form.Edit1, {0, 120}, 20},
        {form.minx->Editor(), {0, 60}, 20}, {form.minx->Editor(), {0, 60}, 10},
        {form.PaintBox1, {-120, 0}, 10},    {form.PaintBox1, {0, 240}, 0},
        {form.PaintBox1, {0, 120}, 0},
    };
    for (const Step& s : steps) {
        SendWheel(s.target, s.angle);
        QCOMPARE(bar->value(), s.expected);
    }
    QCOMPARE(form.minx->Text(), QString("-10.00")); // the field did not step
    for (int i = 0; i < range; ++i)
        SendWheel(form.PaintBox1, QPoint(0, -120));
    QCOMPARE(bar->value(), range);
}

void TstScreenView::partlyShownBoxShowsTheBitmap()
{
    // 150 mm in a smaller scroll box, scrolled down a little: the frame
    // goes through the bitmap, and the visible part of the box shows it.
    FormFixture f(QSize(400, 300));
    TMainForm& form = *f.form;
    form.AutoSize->click();
    f.Settle();
    form.ScrollBox1->verticalScrollBar()->setValue(40);
    f.Settle();
    QImage* window = WindowPixels(form);
    QVERIFY(window);
    window->fill(Qt::black);
    form.PaintBox1Paint();
    const QRect visible = form.PaintBox1->visibleRegion().boundingRect();
    QVERIFY(!visible.isEmpty() && visible != form.PaintBox1->rect());
    QCOMPARE(PixelsApart(*WindowPixels(form), form.PaintBox1->mapTo(&form, visible.topLeft()),
                         form.Bitmap(), visible.topLeft(), visible.size()),
             0);
}

void TstScreenView::hiddenWindowDrawsIntoTheBitmap()
{
    // Never shown, the window paints nothing: the bitmap holds each frame.
    TMainForm form;
    form.AutoSize->click();
    FormFixture::Settle();
    const QImage& bitmap = form.Bitmap();
    QCOMPARE(bitmap.size(), QSize(566, 566));
    TFormulaEngine engine;
    const QImage expected = RenderToImage(form.CurrentPlotSettings(), engine, bitmap.size(), 96);
    QCOMPARE(PixelsApart(expected, QPoint(), bitmap, QPoint(), bitmap.size()), 0);
}

void TstScreenView::failingSettingsGiveOneBoxUntilChanged()
{
    FormFixture f;
    TMainForm& form = *f.form;
    ErrorBoxWatch watch;
    Type(form.MaxY->Editor(), "-10"); // equal to the smallest y
    QCOMPARE(watch.boxes.size(), std::size_t(1));
    QCOMPARE(watch.boxes[0].title, QString("Plotwerk"));
    QCOMPARE(watch.boxes[0].icon, QMessageBox::Critical);
    QVERIFY(watch.boxes[0].text.endsWith('.'));
    // The window shows the work space there, neither the frame before nor
    // a part of the failed one.
    QCOMPARE(PixelsUnlike(*form.PaintBox1, qRgb(0xAB, 0xAB, 0xAB)), 0);
    // Repaints, resizes and scrolling with the fault standing stay silent.
    for (int i = 0; i < 3; ++i) {
        form.PaintBox1->repaint();
        f.SetScrollBoxSize(QSize(800 - 50 * i, 400));
    }
    QCOMPARE(watch.boxes.size(), std::size_t(1));
    // Every edit that keeps the fault reports it once more; a good one draws.
    Type(form.MinY->Editor(), "-10");
    QCOMPARE(watch.boxes.size(), std::size_t(2));
    const std::size_t before = f.renders.size();
    QTest::keyClick(form.MinY->Editor(), Qt::Key_Backspace); // "-1"
    QCOMPARE(f.renders.size(), before + 1);
    QCOMPARE(double(f.renders.back().MinY), -1.0);
    f.Settle();
    QCOMPARE(watch.boxes.size(), std::size_t(2));
}

void TstScreenView::hugeSizeGivesOneBoxAndStaysUsable()
{
    FormFixture f;
    TMainForm& form = *f.form;
    ErrorBoxWatch watch;
    form.AutoSize->click();
    f.Settle();
    f.renders.clear();
    form.BreitEd->SetText("1000000");
    f.Settle();
    QCOMPARE(form.PaintBox1->width(), 3779534);
    QCOMPARE(watch.boxes.size(), std::size_t(1));
    QVERIFY(watch.boxes[0].text.contains("3779534"));
    for (int i = 0; i < 3; ++i) {
        SendWheel(form.PaintBox1, QPoint(0, -120));
        form.ScrollBox1->horizontalScrollBar()->setValue(1000 * i);
        f.Settle();
    }
    QCOMPARE(watch.boxes.size(), std::size_t(1));
    QCOMPARE(f.renders.size(), std::size_t(0));
    Type(form.BreitEd->Editor(), "100");
    f.Settle();
    QCOMPARE(form.Bitmap().size(), QSize(377, 566));
    QVERIFY(!f.renders.empty());
    QCOMPARE(watch.boxes.size(), std::size_t(1));
}

void TstScreenView::emptySizeDrawsNothing()
{
    FormFixture f;
    TMainForm& form = *f.form;
    form.AutoSize->click();
    f.Settle();
    f.renders.clear();
    for (const char* text : {"0", "-5"}) {
        form.HochEd->SetText(text); // resizes the box to nothing
        f.Settle();
        QCOMPARE(form.PaintBox1->height(), 0);
        form.Edit1->setText(text); // the size is right now: nothing to draw on
        QVERIFY(form.Bitmap().isNull());
    }
    QCOMPARE(f.renders.size(), std::size_t(0));
    form.HochEd->SetText("10");
    f.Settle();
    QCOMPARE(form.Bitmap().size(), QSize(566, 37));
    QCOMPARE(f.renders.size(), std::size_t(1));
}

PLOTWERK_APP_TEST_MAIN(TstScreenView)
#include "tst_screen_view.moc"
