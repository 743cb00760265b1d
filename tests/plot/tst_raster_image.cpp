// Images for the raster canvas: the size and format asked for at any size
// (small ones the ordinary way, large ones in huge pages), pixels that keep
// what is painted, copies that stay apart, and nothing for sizes no image
// can have.
#include "plot/raster_image.h"

#include <QPainter>
#include <QTest>

using namespace plotwerk;

class TstRasterImage : public QObject {
    Q_OBJECT

private slots:
    void holdsWhatIsPainted_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("small") << QSize(31, 17);
        QTest::newRow("just under a huge page") << QSize(1023, 512);
        QTest::newRow("full HD") << QSize(1920, 1080);
        QTest::newRow("odd, several huge pages") << QSize(2001, 1499);
    }
    void holdsWhatIsPainted()
    {
        QFETCH(QSize, size);
        QImage image = NewRasterImage(size);
        QCOMPARE(image.size(), size);
        QCOMPARE(image.format(), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.fillRect(
                QRect(QPoint(size.width() / 2, 0), QPoint(size.width() - 1, size.height() - 1)),
                Qt::red);
        }
        const QImage copy = image;
        image.setPixel(0, 0, qRgb(0, 0, 255));
        QCOMPARE(copy.pixel(0, 0), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(0, 0), qRgb(0, 0, 255));
        QCOMPARE(image.pixel(size.width() - 1, size.height() - 1), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(size.width() / 2 - 1, size.height() - 1), qRgb(255, 255, 255));
    }

    void impossibleSizesGiveNull_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("empty") << QSize(0, 10);
        QTest::newRow("negative") << QSize(-5, 10);
        QTest::newRow("beyond any address space") << QSize(2000000000, 2000000000);
    }
    void impossibleSizesGiveNull()
    {
        QFETCH(QSize, size);
        QVERIFY(NewRasterImage(size).isNull());
    }
};

QTEST_MAIN(TstRasterImage)
#include "tst_raster_image.moc"
