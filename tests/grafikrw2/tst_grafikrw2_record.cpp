// newdib and deldib: the header and buffer a caller may rely on, and the
// sizes for which the library hands back an empty record instead.
#include "grafikrw2/grafikrw2.h"

#include <QTest>

#include <climits>
#include <cstring>

// The tests pair newdib with deldib directly and save no picture. deldib's return value is part of
// what is checked: 1 for a block it released, 0 for a record it refused.
class TstGrafikRW2Record : public QObject {
    Q_OBJECT

private slots:
    void describesTheBuffer_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("one pixel") << 1 << 1;
        // 301 pixels take 903 bytes, padded to 904; seven rows make 6328.
        QTest::newRow("odd width pads rows") << 301 << 7;
        // 4 pixels take 12 bytes, already a multiple of 4, so no padding may be added.
        QTest::newRow("width fills rows") << 4 << 3;
        QTest::newRow("screen") << 1920 << 1080;
    }
    void describesTheBuffer()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        const TDibRecord dib = newdib(width, height, 24, 0, 0);
        QVERIFY(dib.BitmapInfo && dib.Bits);
        const auto* header = static_cast<const TDibInfoHeader*>(dib.BitmapInfo);
        QCOMPARE(header->biSize, 40u);
        QCOMPARE(header->biWidth, width);
        QCOMPARE(header->biHeight, height); // bottom-up
        QCOMPARE(header->biPlanes, 1);
        QCOMPARE(header->biBitCount, 24);
        QCOMPARE(header->biCompression, 0u);
        // Rounds the row up to a multiple of 4 in size_t: one pixel gives (3 + 3) / 4 * 4 = 4.
        const std::size_t stride = (std::size_t(width) * 3 + 3) / 4 * 4;
        QCOMPARE(std::size_t(header->biSizeImage), stride * height);
        // The whole buffer is the caller's to write, and starts out zero.
        auto* bits = static_cast<unsigned char*>(dib.Bits);
        QCOMPARE(std::count(bits, bits + stride * height, 0), std::ptrdiff_t(stride * height));
        // Overwrites every byte, padding included, so the release below must work without relying
        // on anything in the pixel area.
        std::memset(bits, 0xA5, stride * height);
        // The record is passed by value: a copy releases the same block.
        const TDibRecord copy = dib;
        QCOMPARE(deldib(copy), 1);
    }

    // Each row breaks one rule while the other arguments stay acceptable, except the first, where
    // both sizes are zero.
    void refusesWhatItCannotHold_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("bitCount");
        QTest::addColumn<int>("reserved");
        QTest::newRow("never painted") << 0 << 0 << 24 << 0;
        QTest::newRow("no rows") << 10 << 0 << 24 << 0;
        QTest::newRow("negative width") << -5 << 10 << 24 << 0;
        QTest::newRow("top-down height") << 10 << -10 << 24 << 0;
        QTest::newRow("32 bits") << 10 << 10 << 32 << 0;
        QTest::newRow("reserved set") << 10 << 10 << 24 << 1;
        // Rows of 120000 bytes times 20000 give 2400000000, more than the 2147483647 a signed
        // 32-bit size can hold.
        QTest::newRow("beyond 2 GiB") << 40000 << 20000 << 24 << 0;
        // Three times INT_MAX no longer fits 32 bits, so the row size itself must be computed
        // wider or checked first.
        QTest::newRow("row size overflows") << INT_MAX << 1 << 24 << 0;
        // The row is a mere 4 bytes here; only the product with the height is too large.
        QTest::newRow("rows overflow") << 1 << INT_MAX << 24 << 0;
    }
    void refusesWhatItCannotHold()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, bitCount);
        QFETCH(int, reserved);
        const TDibRecord dib = newdib(width, height, bitCount, reserved, 0);
        QVERIFY(!dib.BitmapInfo);
        QVERIFY(!dib.Bits);
        // An empty record may be handed to deldib: it reports 0 and releases nothing.
        QCOMPARE(deldib(dib), 0);
    }

    // A pixel pointer moved by one byte must be recognised as not belonging to newdib. The genuine
    // record is released afterwards with 1, which shows that the refused call left its block
    // alone.
    void foreignRecordIsNotFreed()
    {
        TDibRecord dib = newdib(8, 8, 24, 0, 0);
        TDibRecord forged = dib;
        forged.Bits = static_cast<char*>(forged.Bits) + 1;
        QCOMPARE(deldib(forged), 0);
        QCOMPARE(deldib(dib), 1);
    }

    void filterListsTheTwelveFormatsInOrder()
    {
        const QStringList parts = QString::fromLocal8Bit(GetDIBSaveFilter()).split('|');
        // Description and pattern alternate, two parts for each of the 12 formats. A trailing '|'
        // would add an empty 25th part.
        QCOMPARE(parts.size(), 24);
        const char* patterns[] = {"*.bmp", "*.dib", "*.gif", "*.iff", "*.jif", "*.jpg",
                                  "*.lbm", "*.pcx", "*.rle", "*.tga", "*.tif", "*.jp2"};
        for (int i = 0; i < 12; ++i) {
            QVERIFY(!parts[2 * i].trimmed().isEmpty());
            QCOMPARE(parts[2 * i + 1], QString(patterns[i]));
        }
    }
};

// No application object is created; nothing here needs an event loop or a window.
QTEST_APPLESS_MAIN(TstGrafikRW2Record)
#include "tst_grafikrw2_record.moc"
