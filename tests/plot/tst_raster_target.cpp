// The pixels beneath a painter: handed out only where every one of them
// may be drawn on, as the very memory the painter draws on; and the
// painter's origin in device pixels only where it is a whole-pixel move.
#include "plot/raster_target.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPicture>
#include <QTest>

#include <functional>

using namespace plotwerk;

// Two tables drive two queries on an open painter: PixelsBeneath, which gives an image or nothing,
// and WholePixelOrigin, which gives a point or nothing. Each row says whether an answer is due,
// and the content is checked only when there is one. Sharing of memory is proved by painting
// through the returned image and reading the target back. A last test asks for pixels on a device
// that is not an image.
class TstRasterTarget : public QObject {
    Q_OBJECT
private slots:
    void pixelsBeneath_data();
    void pixelsBeneath();
    void wholePixelOrigin_data();
    void wholePixelOrigin();
    void noPixelsBeneathAnotherDevice();
};

using Prepare = std::function<void(QPainter&)>;
// The table columns and QFETCH carry values through QVariant, so these types are declared as
// metatypes before the data functions use them.
Q_DECLARE_METATYPE(Prepare)
Q_DECLARE_METATYPE(QImage::Format)

void TstRasterTarget::pixelsBeneath_data()
{
    QTest::addColumn<QImage::Format>("targetFormat");
    QTest::addColumn<QRegion>("systemClip");
    // Runs on the open painter just before the query, so a row can change painter state such as
    // the clip.
    QTest::addColumn<Prepare>("prepare");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("handed");

    const Prepare nothing = [](QPainter&) {};
    const QRegion none;
    // Covers columns 10 to 69 and rows 10 to 49. A rect 60 wide at column 10 just fits; one 61
    // wide reaches column 70 and is refused whole, not trimmed.
    const QRegion visible(QRect(10, 10, 60, 40));
    QTest::newRow("inside the image")
        << QImage::Format_RGB32 << none << nothing << QRect(5, 7, 30, 20) << true;
    QTest::newRow("the whole image")
        << QImage::Format_RGB32 << none << nothing << QRect(0, 0, 100, 80) << true;
    QTest::newRow("beyond the image")
        << QImage::Format_RGB32 << none << nothing << QRect(90, 7, 30, 20) << false;
    // Drawn into directly only in the two layouts the plot is drawn in; any
    // other layout, of four bytes a pixel or not, hands out nothing.
    const struct {
        const char* name;
        QImage::Format format;
        bool handed;
    } layouts[] = {
        {"premultiplied alpha", QImage::Format_ARGB32_Premultiplied, true},
        {"alpha not premultiplied", QImage::Format_ARGB32, false},
        {"RGBA byte order", QImage::Format_RGBA8888, false},
        {"RGBA byte order, premultiplied", QImage::Format_RGBA8888_Premultiplied, false},
        {"RGBX byte order", QImage::Format_RGBX8888, false},
        {"three bytes", QImage::Format_RGB888, false},
        {"three bytes, BGR", QImage::Format_BGR888, false},
        {"16 bits", QImage::Format_RGB16, false},
        {"grey", QImage::Format_Grayscale8, false},
        {"30 bits", QImage::Format_RGB30, false},
        {"64 bits", QImage::Format_RGBA64_Premultiplied, false},
    };
    for (const auto& layout : layouts)
        QTest::newRow(layout.name)
            << layout.format << none << nothing << QRect(5, 7, 30, 20) << layout.handed;
    // This clip covers the full 100 by 80 image and hides nothing, yet the answer is still no: a
    // clip set on the painter is enough to refuse.
    QTest::newRow("the painter's clip") << QImage::Format_RGB32 << none << Prepare([](QPainter& p) {
        p.setClipRect(QRect(0, 0, 100, 80));
    }) << QRect(5, 7, 30, 20) << false;
    QTest::newRow("within the visible part")
        << QImage::Format_RGB32 << visible << nothing << QRect(10, 10, 60, 40) << true;
    QTest::newRow("partly hidden")
        << QImage::Format_RGB32 << visible << nothing << QRect(10, 10, 61, 40) << false;
    QTest::newRow("wholly hidden")
        << QImage::Format_RGB32 << visible << nothing << QRect(80, 60, 10, 10) << false;
}

void TstRasterTarget::pixelsBeneath()
{
    QFETCH(QImage::Format, targetFormat);
    QFETCH(QRegion, systemClip);
    QFETCH(Prepare, prepare);
    QFETCH(QRect, rect);
    QFETCH(bool, handed);

    QImage target(100, 80, targetFormat);
    target.fill(Qt::white);
    // The system clip belongs to the image's paint engine, not to the painter, and is set before
    // the painter opens. An empty region in the table means that none is set.
    if (!systemClip.isEmpty())
        target.paintEngine()->setSystemClip(systemClip);
    QPainter painter(&target);
    prepare(painter);
    std::optional<QImage> pixels = PixelsBeneath(painter, rect);
    QCOMPARE(pixels.has_value(), handed);
    // Rows that expect a refusal end here, after the comparison above has confirmed it; below this
    // the optional holds an image.
    if (!pixels)
        return;
    QCOMPARE(pixels->size(), rect.size());
    QCOMPARE(pixels->format(), targetFormat);
    // Drawn on through the view, the target changes in the rect and only there.
    pixels->fill(Qt::red);
    painter.end();
    // For the rect at (5, 7) of 30 by 20, columns 5 to 34 and rows 7 to 26 must be red. A detached
    // copy would leave them white, and a wrong offset or line stride would colour pixels outside.
    // Opaque red and white read back the same in both layouts that are handed out.
    for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x)
            QCOMPARE(target.pixel(x, y),
                     rect.contains(x, y) ? qRgb(255, 0, 0) : qRgb(255, 255, 255));
}

void TstRasterTarget::wholePixelOrigin_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QTransform>("transform");
    QTest::addColumn<bool>("whole");
    // Compared only when an origin is due; rows that expect none leave it at a default point.
    QTest::addColumn<QPoint>("origin");

    QTest::newRow("none") << 1.0 << QTransform() << true << QPoint(0, 0);
    QTest::newRow("moved") << 1.0 << QTransform::fromTranslate(3, 4) << true << QPoint(3, 4);
    // The translation is in logical pixels and the ratio turns it into device pixels: 1.5 * 2 = 3
    // and 0.5 * 2 = 1, both whole.
    QTest::newRow("ratio 2, half a logical pixel")
        << 2.0 << QTransform::fromTranslate(1.5, 0.5) << true << QPoint(3, 1);
    // 1 * 1.5 = 1.5 lands between two device pixels, though the logical move is whole; the next
    // row's 2 and 4 give 3 and 6.
    QTest::newRow("ratio 1.5, a third of a pixel off")
        << 1.5 << QTransform::fromTranslate(1, 0) << false << QPoint();
    QTest::newRow("ratio 1.5, whole")
        << 1.5 << QTransform::fromTranslate(2, 4) << true << QPoint(3, 6);
    QTest::newRow("scaled") << 1.0 << QTransform::fromScale(2, 2) << false << QPoint();
    // A quarter turn is refused although its translation is zero: only a pure move counts, so
    // checking the offsets alone would not do.
    QTest::newRow("rotated") << 1.0 << QTransform().rotate(90) << false << QPoint();
}

void TstRasterTarget::wholePixelOrigin()
{
    QFETCH(qreal, ratio);
    QFETCH(QTransform, transform);
    QFETCH(bool, whole);
    QFETCH(QPoint, origin);

    QImage target(40, 40, QImage::Format_RGB32);
    // The ratio is set before the painter opens on the image, and the same value is passed to the
    // query below.
    target.setDevicePixelRatio(ratio);
    QPainter painter(&target);
    painter.setWorldTransform(transform);
    const std::optional<QPoint> at = WholePixelOrigin(painter, ratio);
    QCOMPARE(at.has_value(), whole);
    if (at)
        QCOMPARE(*at, origin);
}

// The painter has no clip and no transform here, so neither can be the cause of the empty answer.
void TstRasterTarget::noPixelsBeneathAnotherDevice()
{
    // A recording of painter calls has no pixels.
    QPicture picture;
    QPainter painter(&picture);
    QVERIFY(!PixelsBeneath(painter, QRect(0, 0, 5, 5)));
}

QTEST_MAIN(TstRasterTarget)
#include "tst_raster_target.moc"
