// The PNG encoder: every picture decodes to exactly its pixels, in the
// colour type its colours call for (a palette of the fewest bits up to 256
// colours, truecolour beyond, RGBA with alpha), with its resolution, also
// where it spans several compressed parts; the parts give the same bytes
// on any number of threads; and the full-HD default plot, which has
// smoothed text and so more than 256 colours, stays small.
#include "formula/formula_engine.h"
#include "output/png/png_encoder.h"
#include "output/png/png_image_data.h"
#include "plot/draw_graph.h"
#include "plot/qpainter_canvas.h"

#include <QTest>

#include <zlib.h>

#include <cstring>

using namespace plotwerk;

namespace {

// A picture of `colours` different opaque colours in stripes, with a run
// of one colour across rows as plots have.
QImage Stripes(int colours, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const int n = (x + y * size.width()) % colours;
            image.setPixel(x, y, qRgb(n & 0xFF, (n * 7) & 0xFF, n >> 8));
        }
    return image;
}

struct Header {
    int BitDepth = 0, ColourType = -1;
};

Header HeaderOf(const QByteArray& png)
{
    // The signature (8), IHDR's length and name (8), width and height (8).
    if (png.size() < 26 || !png.startsWith("\x89PNG\r\n\x1a\n"))
        return {};
    return {static_cast<unsigned char>(png[24]), static_cast<unsigned char>(png[25])};
}

QImage DefaultPlot(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    TFormulaEngine engine;
    {
        QPainterCanvas canvas(image, 96);
        DrawGraph(canvas, PlotSettings{}, engine, 96, size.width(), size.height(), 0, 0);
    }
    return image;
}

} // namespace

class TstPngEncoder : public QObject {
    Q_OBJECT

private slots:
    void decodesToThePixels_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<int>("bitDepth");
        QTest::addColumn<int>("colourType"); // 2 RGB, 3 palette, 6 RGBA

        QTest::newRow("one colour: 1-bit palette") << Stripes(1, {33, 7}) << 1 << 3;
        QTest::newRow("two colours, odd width: 1-bit palette") << Stripes(2, {17, 5}) << 1 << 3;
        QTest::newRow("three colours: 2-bit palette") << Stripes(3, {10, 10}) << 2 << 3;
        QTest::newRow("16 colours: 4-bit palette") << Stripes(16, {64, 9}) << 4 << 3;
        QTest::newRow("17 colours: 8-bit palette") << Stripes(17, {64, 9}) << 8 << 3;
        QTest::newRow("256 colours: 8-bit palette") << Stripes(256, {300, 20}) << 8 << 3;
        QTest::newRow("257 colours: truecolour") << Stripes(257, {300, 20}) << 8 << 2;
        QTest::newRow("many colours: truecolour") << Stripes(5000, {640, 33}) << 8 << 2;
        {
            QImage alpha(40, 12, QImage::Format_ARGB32);
            for (int y = 0; y < alpha.height(); ++y)
                for (int x = 0; x < alpha.width(); ++x)
                    alpha.setPixel(x, y, qRgba(x * 6, y * 20, 200, (x * 37 + y) & 0xFF));
            QTest::newRow("alpha: RGBA") << alpha << 8 << 6;
            // Taller than one compressed part: parts join where a row of
            // one part is the prior row of the next.
            QImage tall(23, 300, QImage::Format_ARGB32);
            for (int y = 0; y < tall.height(); ++y)
                for (int x = 0; x < tall.width(); ++x)
                    tall.setPixel(x, y, qRgba(x * 11, y, (x * y) & 0xFF, (x + 3 * y) & 0xFF));
            QTest::newRow("alpha, three parts: RGBA") << tall << 8 << 6;
        }
        QTest::newRow("two colours, two whole parts: 1-bit palette")
            << Stripes(2, {13, 256}) << 1 << 3;
        QTest::newRow("RGB888 source converted: palette")
            << Stripes(40, {50, 50}).convertToFormat(QImage::Format_RGB888) << 8 << 3;
        QTest::newRow("default plot, full HD: truecolour") << DefaultPlot({1920, 1080}) << 8 << 2;
        QTest::newRow("small plot without text: 2-bit palette") << [] {
            QImage image(400, 300, QImage::Format_RGB32);
            PlotSettings s;
            s.ShowValues = false;
            s.DrawTermsCheck = false;
            TFormulaEngine engine;
            QPainterCanvas canvas(image, 96);
            DrawGraph(canvas, s, engine, 96, 400, 300, 0, 0);
            return image;
        }() << 2 << 3;
    }

    void decodesToThePixels()
    {
        QFETCH(QImage, image);
        QFETCH(int, bitDepth);
        QFETCH(int, colourType);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(11811);

        const QByteArray png = EncodePngImage(image);
        const Header header = HeaderOf(png);
        QCOMPARE(header.BitDepth, bitDepth);
        QCOMPARE(header.ColourType, colourType);

        const QImage back = QImage::fromData(png, "png");
        QVERIFY(!back.isNull());
        const QImage::Format format =
            image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
        QCOMPARE(back.convertToFormat(format), image.convertToFormat(format));
        QCOMPARE(back.dotsPerMeterX(), 3780);
        QCOMPARE(back.dotsPerMeterY(), 11811);
    }

    // Within twice the size of the file the toolkit's own writer made for it.
    void defaultPlotIsSmall()
    {
        const QByteArray png = EncodePngImage(DefaultPlot({1920, 1080}));
        QVERIFY2(png.size() <= 64 * 1024, qPrintable(QString::number(png.size())));
    }

    // The parts, and so the bytes, do not depend on how many threads
    // compress them.
    void sameBytesOnAnyNumberOfThreads()
    {
        const QImage plot = DefaultPlot({640, 700});
        const auto Row = [&](int y, std::uint8_t* out) {
            std::memcpy(out, plot.constScanLine(y), std::size_t(plot.width()) * 4);
        };
        const std::size_t rowBytes = std::size_t(plot.width()) * 4;
        const QByteArray one = CompressRows(plot.height(), rowBytes, rowBytes, Row, 1);
        QCOMPARE(CompressRows(plot.height(), rowBytes, rowBytes, Row, 3), one);
        QCOMPARE(CompressRows(plot.height(), rowBytes, rowBytes, Row), one);
        // The stream holds each row after its filter byte.
        std::vector<std::uint8_t> rows(std::size_t(plot.height()) * (rowBytes + 1));
        uLongf length = uLongf(rows.size());
        QCOMPARE(uncompress(rows.data(), &length, reinterpret_cast<const Bytef*>(one.constData()),
                            uLong(one.size())),
                 Z_OK);
        QCOMPARE(std::size_t(length), rows.size());
    }

    void emptyImageIsAnError() { QVERIFY_THROWS_EXCEPTION(PngError, EncodePngImage(QImage())); }
};

QTEST_MAIN(TstPngEncoder)
#include "tst_png_encoder.moc"
