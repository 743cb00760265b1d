// Each of the twelve formats written by SaveDib and read back by an
// independent decoder: lossless formats pixel for pixel, JPEG within a PSNR
// bound, palette formats exact up to 256 colours and close beyond.
#include "grafikrw2/grafikrw2.h"
#include "independent_decoder.h"
#include "test_images.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace grafikrw2_test;

namespace {

struct Format {
    int code;
    const char* extension;
    double minPsnr; // infinity: must match exactly
};

constexpr double kExact = std::numeric_limits<double>::infinity();
constexpr double kJpegPsnr = 38.0;
constexpr double kTinyJpegPsnr = 30.0; // an image of a few pixels is all edges

const Format kFormats[] = {
    {DIB_FORMAT_BMP, "bmp", kExact},    {DIB_FORMAT_DIB, "dib", kExact},
    {DIB_FORMAT_GIF, "gif", kExact},    {DIB_FORMAT_IFF, "iff", kExact},
    {DIB_FORMAT_JIF, "jif", kJpegPsnr}, {DIB_FORMAT_JPG, "jpg", kJpegPsnr},
    {DIB_FORMAT_LBM, "lbm", kExact},    {DIB_FORMAT_PCX, "pcx", kExact},
    {DIB_FORMAT_RLE, "rle", kExact},    {DIB_FORMAT_TGA, "tga", kExact},
    {DIB_FORMAT_TIF, "tif", kExact},    {DIB_FORMAT_JP2, "jp2", kExact},
};

bool IsPaletteFormat(int code)
{
    return code == DIB_FORMAT_GIF || code == DIB_FORMAT_RLE || code == DIB_FORMAT_IFF ||
           code == DIB_FORMAT_LBM;
}

int CountColours(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

void Failures(uintptr_t, const char* message, void* context)
{
    static_cast<QStringList*>(context)->append(message);
}

} // namespace

class TstGrafikRW2Formats : public QObject {
    Q_OBJECT

    QTemporaryDir FDir;
    QStringList FFailures;

    // Writes image in the format and decodes it again.
    QImage RoundTrip(const QImage& image, const Format& format, const QString& name)
    {
        const QString file = FDir.filePath(name + "." + format.extension);
        TDibRecord dib = DibFromImage(image);
        const int32_t saved = SaveDib(dib, QFile::encodeName(file).constData(), format.code, 0);
        deldib(dib);
        if (!saved) {
            qWarning() << FFailures;
            return {};
        }
        QString complaint;
        QImage decoded = DecodeIndependently(file, format.extension, &complaint);
        if (decoded.isNull())
            qWarning() << "decoder rejected" << file << complaint;
        return decoded;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(FDir.isValid());
        SetDibErrorHandler(Failures, &FFailures);
    }
    void cleanupTestCase() { SetDibErrorHandler(nullptr, nullptr); }
    void init() { FFailures.clear(); }

    void plotReadsBack_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QSize>("size");
        // Odd widths exercise every row padding rule (4-byte DIB rows, even
        // PCX lines, 16-bit ILBM plane rows) and one-pixel images the edges.
        const QSize sizes[] = {{566, 566}, {301, 203}, {17, 5}, {1, 1}};
        for (int i = 0; i < int(std::size(kFormats)); ++i)
            for (const QSize& size : sizes)
                QTest::addRow("%s %dx%d", kFormats[i].extension, size.width(), size.height())
                    << i << size;
    }
    void plotReadsBack()
    {
        QFETCH(int, format);
        QFETCH(QSize, size);
        const Format& f = kFormats[format];
        const QImage plot = MakePlotImage(size.width(), size.height());
        const QImage decoded =
            RoundTrip(plot, f, QString("plot%1x%2").arg(size.width()).arg(size.height()));
        QVERIFY(!decoded.isNull());
        QCOMPARE(decoded.size(), plot.size());
        if (f.minPsnr == kExact) {
            QCOMPARE(FirstDifference(plot, decoded), QString());
        } else {
            const double psnr = Psnr(plot, decoded);
            const double minPsnr =
                std::min(size.width(), size.height()) < 64 ? kTinyJpegPsnr : f.minPsnr;
            QVERIFY2(psnr >= minPsnr, qPrintable(QString("PSNR %1 dB").arg(psnr)));
        }
        QVERIFY(FFailures.isEmpty());
    }

    // Beyond 256 colours the palette formats reduce the colours: the picture
    // must stay close, and a plot's flat background must keep its colour.
    void manyColoursStayClose_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("gradient");
        QTest::addColumn<double>("minPsnr");
        for (int i = 0; i < int(std::size(kFormats)); ++i)
            if (IsPaletteFormat(kFormats[i].code)) {
                QTest::addRow("%s smooth plot", kFormats[i].extension) << i << false << 45.0;
                QTest::addRow("%s gradient", kFormats[i].extension) << i << true << 32.0;
            }
    }
    void manyColoursStayClose()
    {
        QFETCH(int, format);
        QFETCH(bool, gradient);
        QFETCH(double, minPsnr);
        const QImage image = gradient ? MakeGradientImage(320, 240) : MakePlotImage(400, 300, true);
        QVERIFY(CountColours(image) > 256);
        const QImage decoded = RoundTrip(image, kFormats[format], gradient ? "gradient" : "smooth");
        QVERIFY(!decoded.isNull());
        QCOMPARE(decoded.size(), image.size());
        const double psnr = Psnr(image, decoded);
        QVERIFY2(psnr >= minPsnr, qPrintable(QString("PSNR %1 dB").arg(psnr)));
        if (!gradient)
            QCOMPARE(decoded.pixel(image.width() - 2, image.height() - 2),
                     image.pixel(image.width() - 2, image.height() - 2));
    }
};

QTEST_MAIN(TstGrafikRW2Formats)
#include "tst_grafikrw2_formats.moc"
