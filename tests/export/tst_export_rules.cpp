// The naming rules of image export: when a name has an extension, which
// one it gets, and the format code that goes with a filter index.
#include "output/export/export_rules.h"

#include <QTest>

using namespace plotwerk;

class TstExportRules : public QObject {
    Q_OBJECT

private slots:
    void extensionRule_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("filterIndex");
        QTest::addColumn<QString>("written");
        QTest::newRow("bare name gets the chosen row") << "plot" << 6 << "plot.jpg";
        QTest::newRow("foreign extension kept") << "plot.png" << 1 << "plot.png";
        QTest::newRow("lone dot is an extension") << "plot." << 3 << "plot.";
        QTest::newRow("dot in a backslash folder")
            << "C:\\daten.neu\\plot" << 6 << "C:\\daten.neu\\plot.jpg";
        QTest::newRow("dot in a slash folder")
            << "/home/u/daten.neu/plot" << 12 << "/home/u/daten.neu/plot.jp2";
        QTest::newRow("dot before a drive colon") << "a.b:plot" << 2 << "a.b:plot.dib";
        QTest::newRow("hidden file has an extension") << "/tmp/.plot" << 1 << "/tmp/.plot";
        QTest::newRow("first row") << "x" << 1 << "x.bmp";
        QTest::newRow("last row") << "x" << 12 << "x.jp2";
        QTest::newRow("index below the table") << "x" << 0 << "x";
        QTest::newRow("own PNG row") << "x" << 13 << "x.png";
        QTest::newRow("own SVG row") << "x" << 14 << "x.svg";
        QTest::newRow("own PDF row") << "x" << 15 << "x.pdf";
        QTest::newRow("own row, extension kept") << "x.bmp" << 15 << "x.bmp";
        QTest::newRow("index beyond the table") << "x" << 16 << "x";
    }
    void extensionRule()
    {
        QFETCH(QString, typed);
        QFETCH(int, filterIndex);
        QFETCH(QString, written);
        QCOMPARE(WithDefaultExtension(typed, filterIndex), written);
    }

    void formatCodeFollowsTheRow()
    {
        const QStringList extensions = ImageExtensions();
        QCOMPARE(extensions, (QStringList{".bmp", ".dib", ".gif", ".iff", ".jif", ".jpg", ".lbm",
                                          ".pcx", ".rle", ".tga", ".tif", ".jp2"}));
        QCOMPARE(FormatCode(1), 3);
        QCOMPARE(FormatCode(6), 8);
        QCOMPARE(FormatCode(12), 14);
    }

    void ownTypeFollowsTheRow_data()
    {
        QTest::addColumn<int>("filterIndex");
        QTest::addColumn<int>("type"); // -1: a library row or none
        QTest::newRow("library's first") << 1 << -1;
        QTest::newRow("library's last") << 12 << -1;
        QTest::newRow("png") << 13 << int(TOwnImageType::Png);
        QTest::newRow("svg") << 14 << int(TOwnImageType::Svg);
        QTest::newRow("pdf") << 15 << int(TOwnImageType::Pdf);
        QTest::newRow("beyond") << 16 << -1;
        QTest::newRow("none") << 0 << -1;
    }
    void ownTypeFollowsTheRow()
    {
        QFETCH(int, filterIndex);
        QFETCH(int, type);
        const std::optional<TOwnImageType> own = OwnTypeAt(filterIndex);
        QCOMPARE(own.has_value(), type >= 0);
        if (own)
            QCOMPARE(int(*own), type);
    }

    void nameFilters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("pattern shown already") << "Bitmap (*.bmp)|*.bmp|GIF (*.gif)|*.gif"
                                               << QStringList{"Bitmap (*.bmp)", "GIF (*.gif)"};
        QTest::newRow("pattern added") << "Bitmap|*.bmp" << QStringList{"Bitmap (*.bmp)"};
        QTest::newRow("several patterns")
            << "JPEG|*.jpg;*.jif" << QStringList{"JPEG (*.jpg *.jif)"};
        QTest::newRow("dangling description")
            << "Bitmap|*.bmp|Rest" << QStringList{"Bitmap (*.bmp)"};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void nameFilters()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, names);
        QCOMPARE(NameFiltersFromDialogFilter(filter), names);
    }
};

QTEST_APPLESS_MAIN(TstExportRules)
#include "tst_export_rules.moc"
