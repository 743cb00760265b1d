// The resolution in the DIB's header (pixels per metre) reaches every file
// format that has a place for it: BMP headers, TIFF XResolution and
// YResolution in inches, JFIF density, PCX HDpi and VDpi, and the capture
// resolution box of JPEG 2000. The fields are read from the file's bytes.
#include "grafikrw2/grafikrw2.h"

#include "test_images.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <optional>

using namespace grafikrw2_test;

namespace {

// Reads an unsigned little-endian number of up to 4 bytes, starting with the last: C4 0E gives
// 0x0EC4 = 3780. The cast to quint8 keeps bytes from 0x80 up from being sign-extended. Callers
// must have checked that the range lies within d.
quint32 Le(const QByteArray& d, qsizetype at, int bytes)
{
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | quint8(d[at + i]);
    return v;
}
// The same for big-endian data, where 0E C4 gives 3780.
quint32 Be(const QByteArray& d, qsizetype at, int bytes)
{
    quint32 v = 0;
    for (int i = 0; i < bytes; ++i)
        v = v << 8 | quint8(d[at + i]);
    return v;
}

struct Resolution {
    double x = 0, y = 0; // dots per inch, or pixels per metre for BMP and JPEG 2000
};

// The 54 bytes are the 14-byte file header and the 40-byte info header. The two resolutions are at
// 24 and 28 in the latter, hence 38 and 42, and are signed there.
std::optional<Resolution> Bmp(const QByteArray& d)
{
    if (d.size() < 54 || !d.startsWith("BM"))
        return {};
    return Resolution{double(qint32(Le(d, 38, 4))), double(qint32(Le(d, 42, 4)))};
}

// Accepts only a file whose JFIF segment directly follows the start marker. The identifier is
// compared over 5 bytes because its closing zero belongs to it.
std::optional<Resolution> Jfif(const QByteArray& d)
{
    if (d.size() < 20 || Be(d, 0, 2) != 0xFFD8 || Be(d, 2, 2) != 0xFFE0 ||
        d.mid(6, 5) != QByteArray("JFIF", 5))
        return {};
    // Unit 0 would mean a mere aspect ratio and 2 dots per centimetre; neither can be compared
    // with dots per inch.
    if (d[13] != 1)
        return {}; // density in dots per inch
    return Resolution{double(Be(d, 14, 2)), double(Be(d, 16, 2))};
}

// The fixed header is 128 bytes long and starts with 10; both resolutions are 16-bit little-endian
// whole numbers.
std::optional<Resolution> Pcx(const QByteArray& d)
{
    if (d.size() < 128 || d[0] != 10)
        return {};
    return Resolution{double(Le(d, 12, 2)), double(Le(d, 14, 2))};
}

// Walks the first directory, whose offset is stored at byte 4. After a 2-byte count come 12-byte
// entries: tag, type, count, and at byte 8 the value or the offset of the value.
std::optional<Resolution> Tiff(const QByteArray& d)
{
    if (d.size() < 8)
        return {};
    const bool little = d.startsWith("II");
    // The first two bytes of the file set the byte order for every number in it, so all reads
    // below go through this.
    auto get = [&](qsizetype at, int bytes) {
        return little ? Le(d, at, bytes) : Be(d, at, bytes);
    };
    const qsizetype ifd = get(4, 4);
    if (ifd + 2 > d.size())
        return {};
    const int entries = int(get(ifd, 2));
    std::optional<double> x, y;
    quint32 unit = 2; // inch, the default
    for (int i = 0; i < entries; ++i) {
        const qsizetype e = ifd + 2 + 12 * i;
        if (e + 12 > d.size())
            return {};
        const quint32 tag = get(e, 2);
        // A rational takes 8 bytes and does not fit the 4-byte value field, so the entry holds the
        // offset of numerator and denominator.
        auto rational = [&] {
            const qsizetype at = get(e + 8, 4);
            return double(get(at, 4)) / double(get(at + 4, 4));
        };
        if (tag == 282)
            x = rational();
        if (tag == 283)
            y = rational();
        if (tag == 296)
            unit = get(e + 8, 2);
    }
    // Both axes must be present, and in inches, for the result to count as dots per inch.
    if (!x || !y || unit != 2)
        return {};
    return Resolution{*x, *y};
}

// The 'resc' box, which must sit in a 'res ' box: N / D x 10^E pixels per metre.
std::optional<Resolution> Jp2(const QByteArray& d)
{
    // This finds the box type, which follows the 4-byte length. The length is 18: 8 bytes of box
    // header and 10 of content. The enclosing box has an 8-byte header of its own, so its type is
    // 8 bytes before this one and its length starts at 12 before.
    const qsizetype resc = d.indexOf("resc");
    if (resc < 12 || d.mid(resc - 8, 4) != "res " || Be(d, resc - 4, 4) != 18 ||
        resc + 14 > d.size())
        return {};
    // The box has to come after the header box and before the codestream. Without a codestream
    // indexOf gives -1, which is refused as well.
    if (d.indexOf("jp2h") > resc || d.indexOf("jp2c") < resc)
        return {};
    // The exponent is a signed byte, so 378 / 1 with exponent 1 and 37800 / 1 with exponent -1
    // both give 3780.
    auto value = [&](qsizetype at, qsizetype exponentAt) {
        return double(Be(d, at, 2)) / double(Be(d, at + 2, 2)) *
               std::pow(10.0, qint8(d[exponentAt]));
    };
    // The box stores the vertical values first: numerator and denominator at 4, exponent at 12.
    // The horizontal ones follow at 8 and 13, so x is taken from the second set.
    return Resolution{value(resc + 8, resc + 13), value(resc + 4, resc + 12)};
}

} // namespace

// Each test changes the resolution in a DIB's header, saves it with SaveDib and hands the file's
// bytes to the matching reader above. The readers return nothing when the field is absent or in
// another unit, so a missing resolution is told apart from a wrong one.
class TstResolution : public QObject {
    Q_OBJECT

    QTemporaryDir FDir;

private slots:
    void initTestCase() { QVERIFY(FDir.isValid()); }

    void headerResolutionReachesTheFile_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("pelsPerMetre");
        QTest::addColumn<double>("expected");
        struct Row {
            const char* name;
            int code;
        };
        const Row formats[] = {{"bmp", DIB_FORMAT_BMP}, {"dib", DIB_FORMAT_DIB},
                               {"rle", DIB_FORMAT_RLE}, {"jpg", DIB_FORMAT_JPG},
                               {"jif", DIB_FORMAT_JIF}, {"pcx", DIB_FORMAT_PCX},
                               {"tif", DIB_FORMAT_TIF}, {"jp2", DIB_FORMAT_JP2}};
        // 96, 144 and 192 dpi as the screen view records them (rounded to
        // whole pixels per metre), and a resolution that is no whole dpi.
        const int densities[] = {3780, 5669, 7559, 4000};
        for (const Row& f : formats)
            for (int ppm : densities) {
                // These formats store pixels per metre, so the header's number is expected back
                // unchanged.
                const bool perMetre = f.code == DIB_FORMAT_BMP || f.code == DIB_FORMAT_DIB ||
                                      f.code == DIB_FORMAT_RLE || f.code == DIB_FORMAT_JP2;
                // These have room only for whole dots per inch: 4000 per metre is 101.6 dpi and
                // must arrive as 102. TIFF keeps the fraction.
                const bool whole = f.code == DIB_FORMAT_JPG || f.code == DIB_FORMAT_JIF ||
                                   f.code == DIB_FORMAT_PCX;
                double expected = ppm;
                if (!perMetre) {
                    // Written out rather than computed: 3780 * 0.0254 is 96.012, outside the
                    // tolerance of 0.01 below. The test thus demands the 96 dpi that the rounded
                    // header value stands for.
                    const double dpi = ppm == 4000   ? 101.6
                                       : ppm == 3780 ? 96
                                       : ppm == 5669 ? 144
                                                     : 192;
                    expected = whole ? std::round(dpi) : dpi;
                }
                QTest::addRow("%s %d/m", f.name, ppm) << f.code << ppm << expected;
            }
    }
    void headerResolutionReachesTheFile()
    {
        QFETCH(int, code);
        QFETCH(int, pelsPerMetre);
        QFETCH(double, expected);
        TDibRecord dib = DibFromImage(MakePlotImage(37, 23));
        auto* header = static_cast<TDibInfoHeader*>(dib.BitmapInfo);
        QCOMPARE(header->biXPelsPerMeter, 3780); // what newdib gives
        header->biXPelsPerMeter = header->biYPelsPerMeter = pelsPerMetre;
        // The name has no extension, so only the code can select the format; code and density
        // together keep the names distinct.
        const QString name = FDir.filePath(QString("res%1-%2").arg(code).arg(pelsPerMetre));
        QCOMPARE(SaveDib(dib, QFile::encodeName(name).constData(), code, 0), 1);
        deldib(dib);
        QFile file(name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray data = file.readAll();
        std::optional<Resolution> found;
        switch (code) {
        case DIB_FORMAT_BMP:
        case DIB_FORMAT_DIB:
        case DIB_FORMAT_RLE: found = Bmp(data); break;
        case DIB_FORMAT_JPG:
        case DIB_FORMAT_JIF: found = Jfif(data); break;
        case DIB_FORMAT_PCX: found = Pcx(data); break;
        case DIB_FORMAT_TIF: found = Tiff(data); break;
        case DIB_FORMAT_JP2: found = Jp2(data); break;
        }
        // Checked first because the comparison below dereferences found.
        QVERIFY2(found, "no resolution field found");
        QVERIFY2(
            std::abs(found->x - expected) < 0.01 && std::abs(found->y - expected) < 0.01,
            qPrintable(QString("%1 x %2, expected %3").arg(found->x).arg(found->y).arg(expected)));
    }

    // Different horizontal and vertical resolutions stay apart.
    void horizontalAndVerticalStayApart()
    {
        // Unequal values reveal swapped axes, which the test above cannot notice since it sets
        // both fields alike.
        TDibRecord dib = DibFromImage(MakePlotImage(9, 9));
        auto* header = static_cast<TDibInfoHeader*>(dib.BitmapInfo);
        header->biXPelsPerMeter = 7559;
        header->biYPelsPerMeter = 3780;
        const QString name = FDir.filePath("apart.tif");
        QCOMPARE(SaveDib(dib, QFile::encodeName(name).constData(), DIB_FORMAT_TIF, 0), 1);
        const QString jp2 = FDir.filePath("apart.jp2");
        QCOMPARE(SaveDib(dib, QFile::encodeName(jp2).constData(), DIB_FORMAT_JP2, 0), 1);
        // Released only now, as both saves read the same record.
        deldib(dib);
        QFile file(name), file2(jp2);
        QVERIFY(file.open(QIODevice::ReadOnly) && file2.open(QIODevice::ReadOnly));
        const auto tiff = Tiff(file.readAll());
        QVERIFY(tiff);
        // QCOMPARE allows doubles only a tiny relative difference, so the plain conversion 7559 *
        // 0.0254 = 191.9986 would fail; exactly 192 is required. JPEG 2000 must keep the unrounded
        // 7559 per metre.
        QCOMPARE(tiff->x, 192.0);
        QCOMPARE(tiff->y, 96.0);
        const auto res = Jp2(file2.readAll());
        QVERIFY(res);
        QCOMPARE(res->x, 7559.0);
        QCOMPARE(res->y, 3780.0);
    }
};

// Pictures are painted into a QImage and no widget is shown, so an application object without a
// window system is enough.
QTEST_GUILESS_MAIN(TstResolution)
#include "tst_grafikrw2_resolution.moc"
