// The screen view on high-density screens. Registered once per device pixel
// ratio (QT_SCALE_FACTOR 1, 1.5 and 2 under the offscreen platform): the
// plot is drawn in device pixels at logical dpi x ratio and shown 1:1, so
// what the paint box shows equals a direct rendering at that dpi pixel for
// pixel, with no scaling step in between.
#include "form_fixture.h"

#include "formula/formula_engine.h"
#include "plot/draw_graph.h"
#include "plot/qpainter_canvas.h"
#include "widgets/spin_edit.h"

#include <QBackingStore>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <cmath>

using namespace plotwerk;
using namespace plotwerk::test;

namespace {

// What each ratio must give, worked out by hand from the rules: sizes by
// the millimetre rule at 96, 144 and 192 dpi, the 11-pixel font in device
// pixels (rounded), and pens of 0.5 mm and 1 mm truncated to whole pixels.
struct Expected {
    double ratio;
    int dpi;
    int diagram150mm;
    int fontHeight;
    int pen05mm, pen1mm;
};
constexpr Expected kTable[] = {
    {1.0, 96, 566, -11, 1, 3},
    {1.5, 144, 850, -17, 2, 5},
    {2.0, 192, 1133, -22, 3, 7},
};

const Expected* ExpectedFor(const QWidget& widget)
{
    for (const Expected& e : kTable)
        if (widget.devicePixelRatio() == e.ratio)
            return &e;
    return nullptr;
}

constexpr QRgb kWorkSpace = qRgb(0xAB, 0xAB, 0xAB);

QString FirstDifference(const QImage& expected, const QImage& actual, QSize area)
{
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            if ((expected.pixel(x, y) & 0xFFFFFF) != (actual.pixel(x, y) & 0xFFFFFF))
                return QString("at %1,%2: %3 instead of %4")
                    .arg(x)
                    .arg(y)
                    .arg(actual.pixel(x, y) & 0xFFFFFF, 6, 16)
                    .arg(expected.pixel(x, y) & 0xFFFFFF, 6, 16);
    return {};
}

void SendWheelDown(QWidget* target)
{
    QWheelEvent event(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

} // namespace

class TstScreenDensity : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void automaticSizeInDevicePixels();
    void screenShowsADirectRenderingUnscaled();
    void millimetreDiagramAndItsExport();
    void penWidthsInDevicePixels_data();
    void penWidthsInDevicePixels();
    void wheelStepsTenLogicalPixels();
    void bitmapLimitsCountDevicePixels();
};

void TstScreenDensity::initTestCase()
{
    FormFixture f;
    const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
    QVERIFY2(ExpectedFor(*f.form->PaintBox1),
             qPrintable(QString("no expectations for ratio %1").arg(f.form->devicePixelRatio())));
    if (!factor.isEmpty())
        QCOMPARE(f.form->PaintBox1->devicePixelRatio(), factor.toDouble());
    qInfo("device pixel ratio %g", f.form->PaintBox1->devicePixelRatio());
}

void TstScreenDensity::automaticSizeInDevicePixels()
{
    FormFixture f(QSize(854, 428));
    TMainForm& form = *f.form;
    const Expected& e = *ExpectedFor(*form.PaintBox1);
    // The scroll box less 5 logical pixels, in the device pixels it covers.
    QCOMPARE(form.PaintBox1->size(), QSize(849, 423));
    const QSize device(int(849 * e.ratio), int(423 * e.ratio));
    QCOMPARE(form.Bitmap().size(), device);
    QCOMPARE(form.Bitmap().devicePixelRatio(), e.ratio);
    QVERIFY(!form.ScrollBox1->horizontalScrollBar()->isVisible());
    QVERIFY(!form.ScrollBox1->verticalScrollBar()->isVisible());
}

void TstScreenDensity::screenShowsADirectRenderingUnscaled()
{
    FormFixture f(QSize(854, 428));
    TMainForm& form = *f.form;
    const Expected& e = *ExpectedFor(*form.PaintBox1);
    const QSize size = form.Bitmap().size();

    PlotSettings settings = form.CurrentPlotSettings();
    settings.Font.Height = e.fontHeight;
    QImage direct(size, QImage::Format_RGB32);
    TFormulaEngine engine;
    {
        QPainterCanvas canvas(direct, e.dpi);
        DrawGraph(canvas, settings, engine, e.dpi, size.width(), size.height(), 0, 0);
    }
    QCOMPARE(FirstDifference(direct, form.Bitmap(), size), QString());

    // What the paint box shows, in device pixels: the rendering itself, and
    // beyond it (less than one logical pixel at fractional ratios) the work
    // space, never anything else.
    const QImage shown = form.PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(shown.width() >= size.width() && shown.height() >= size.height());
    QVERIFY(shown.width() <= size.width() + 1 && shown.height() <= size.height() + 1);
    QCOMPARE(FirstDifference(direct, shown, size), QString());
    for (int y = 0; y < shown.height(); ++y)
        for (int x = size.width(); x < shown.width(); ++x)
            QCOMPARE(shown.pixel(x, y) & 0xFFFFFF, kWorkSpace & 0xFFFFFF);
    for (int y = size.height(); y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            QCOMPARE(shown.pixel(x, y) & 0xFFFFFF, kWorkSpace & 0xFFFFFF);

    // What the window itself holds where the box stands on a whole device
    // pixel: a new frame drawn straight into its backing store, then the
    // bitmap, drawn on the first ask, and a repaint copying it row for row.
    // The store's image is taken anew each time: a scaled store wraps its
    // pixels in a new image for every paint.
    const auto store = [&form]() -> QImage* {
        QPaintDevice* device = form.backingStore() ? form.backingStore()->paintDevice() : nullptr;
        return device && device->devType() == QInternal::Image ? static_cast<QImage*>(device)
                                                               : nullptr;
    };
    QVERIFY(store());
    const QPointF at = QPointF(form.PaintBox1->mapTo(&form, QPoint(0, 0))) * e.ratio;
    const auto window = [&] {
        return store()->copy(QRect(at.toPoint(), size)).convertToFormat(QImage::Format_RGB32);
    };
    if (at == at.toPoint()) {
        store()->fill(Qt::black);
        form.PaintBox1Paint();
        QCOMPARE(FirstDifference(direct, window(), size), QString());
        QCOMPARE(FirstDifference(direct, form.Bitmap(), size), QString());
        store()->fill(Qt::black);
        form.PaintBox1->repaint();
        QCOMPARE(FirstDifference(direct, window(), size), QString());
    }
}

void TstScreenDensity::millimetreDiagramAndItsExport()
{
    FormFixture f(QSize(500, 400));
    TMainForm& form = *f.form;
    const Expected& e = *ExpectedFor(*form.PaintBox1);
    form.AutoSize->click();
    f.Settle();
    QVERIFY(std::abs(form.Bitmap().width() - e.diagram150mm) <= 1);
    QVERIFY(std::abs(form.Bitmap().height() - e.diagram150mm) <= 1);
    QCOMPARE(form.PaintBox1->width(), int(std::ceil(form.Bitmap().width() / e.ratio)));
    QVERIFY(form.ScrollBox1->verticalScrollBar()->isVisible());

    // The export saves the bitmap as drawn and records its resolution.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    struct Answer : SaveDialogPort {
        QString name;
        bool Execute(QWidget*, const QString&, QString& fileName, int& filterIndex) override
        {
            fileName = name;
            filterIndex = 1;
            return true;
        }
    };
    auto answer = std::make_unique<Answer>();
    answer->name = dir.filePath("plot");
    form.ImageExport.SetDialog(std::move(answer));
    form.AlsBildspeichern1Click();
    const QImage saved(dir.filePath("plot.bmp"));
    QCOMPARE(saved.size(), form.Bitmap().size());
    QCOMPARE(saved.dotsPerMeterX(), int(std::lround(e.dpi / 0.0254)));
    QCOMPARE(saved.dotsPerMeterY(), int(std::lround(e.dpi / 0.0254)));
    QCOMPARE(FirstDifference(form.Bitmap(), saved, saved.size()), QString());
}

void TstScreenDensity::penWidthsInDevicePixels_data()
{
    QTest::addColumn<QString>("thickness");
    QTest::addColumn<bool>("thick");
    QTest::newRow("0.5 mm") << QString("0.5") << false;
    QTest::newRow("1 mm") << QString("1") << true;
}

void TstScreenDensity::penWidthsInDevicePixels()
{
    QFETCH(QString, thickness);
    QFETCH(bool, thick);
    FormFixture f(QSize(854, 428));
    TMainForm& form = *f.form;
    const Expected& e = *ExpectedFor(*form.PaintBox1);
    // Only the axes, in red on white: the vertical axis's width is the pen's.
    for (QLineEdit* term : {form.Edit1, form.Edit2, form.Edit3})
        term->clear();
    form.ShowValues->setChecked(false);
    form.GitterCheck->setChecked(false);
    form.DrawTermsCheck->setChecked(false);
    form.Shape5->SetBrushColor(RGBColor(0xFF, 0, 0));
    form.DickEd->SetText(thickness);
    f.Settle();
    const QImage& bitmap = form.Bitmap();
    const int row = bitmap.height() / 4;
    int red = 0;
    for (int x = 0; x < bitmap.width(); ++x)
        red += (bitmap.pixel(x, row) & 0xFFFFFF) == 0xFF0000;
    QCOMPARE(red, thick ? e.pen1mm : e.pen05mm);
}

void TstScreenDensity::wheelStepsTenLogicalPixels()
{
    FormFixture f(QSize(400, 300));
    TMainForm& form = *f.form;
    form.AutoSize->click();
    f.Settle();
    QScrollBar* bar = form.ScrollBox1->verticalScrollBar();
    SendWheelDown(form.PaintBox1);
    SendWheelDown(form.PaintBox1);
    QCOMPARE(bar->value(), 20);
    QCOMPARE(form.PaintBox1->y(), -20);
}

void TstScreenDensity::bitmapLimitsCountDevicePixels()
{
    // 5000 mm fits 32767 pixels at 96 and 144 dpi but not at 192.
    FormFixture f;
    TMainForm& form = *f.form;
    const Expected& e = *ExpectedFor(*form.PaintBox1);
    ErrorBoxWatch watch;
    form.AutoSize->click();
    f.Settle();
    form.HochEd->SetText("10");
    form.BreitEd->SetText("5000");
    f.Settle();
    const int width = int(5000 / 25.39995L * e.dpi);
    const int height = int(10 / 25.39995L * e.dpi);
    if (width <= 32767) {
        QCOMPARE(watch.boxes.size(), std::size_t(0));
        QCOMPARE(form.Bitmap().size(), QSize(width, height));
    } else {
        QCOMPARE(watch.boxes.size(), std::size_t(1));
        QVERIFY2(watch.boxes[0].text.contains(QString("%1 × %2").arg(width).arg(height)),
                 qPrintable(watch.boxes[0].text));
        form.BreitEd->SetText("100");
        f.Settle();
        QCOMPARE(form.Bitmap().width(), int(100 / 25.39995L * e.dpi));
        QCOMPARE(watch.boxes.size(), std::size_t(1));
    }
}

PLOTWERK_APP_TEST_MAIN(TstScreenDensity)
#include "tst_screen_density.moc"
