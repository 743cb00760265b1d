// The naming rules of image export: which type a typed name and the chosen
// row write, which extension the name gets, and the format code that goes
// with a filter index.
#include "output/export/export_rules.h"

#include <QTest>

using namespace plotwerk;

// Each data-driven test pairs a _data function, which lists typed names or filter indexes with the
// answers expected, with a function of the same name that runs once per row. Filter indexes count
// from 1 through one combined list: 1 to 12 are the library's types, 13 to 15 the program's own
// PNG, SVG and PDF. An index outside 1 to 15 names no type. The tests share no state, so they can
// run in any order, but inserting or reordering a type shifts the numbers throughout.
class TstExportRules : public QObject {
    Q_OBJECT

private slots:
    // The name typed and the row chosen in the dialog against the file
    // written and the row whose type it is written as.
    void exportTarget_data()
    {
        // QFETCH finds a column by this name and type, and each row must stream its values in the
        // order the columns are added.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("filterIndex");
        QTest::addColumn<QString>("written");
        QTest::addColumn<int>("writtenIndex");
        QTest::newRow("bare name gets the chosen row") << "plot" << 6 << "plot.jpg" << 6;
        // A known extension beats the chosen row: the name stays as typed and only the index
        // moves, here from 1 to 13.
        QTest::newRow("png typed, bitmap chosen") << "test.png" << 1 << "test.png" << 13;
        QTest::newRow("upper-case PNG") << "TEST.PNG" << 1 << "TEST.PNG" << 13;
        QTest::newRow("mixed-case jpg, svg chosen") << "Foto.JpG" << 14 << "Foto.JpG" << 6;
        QTest::newRow("svg typed, pdf chosen") << "plot.svg" << 15 << "plot.svg" << 14;
        QTest::newRow("pdf typed, png chosen") << "plot.pdf" << 13 << "plot.pdf" << 15;
        QTest::newRow("bmp typed, pdf chosen") << "x.bmp" << 15 << "x.bmp" << 1;
        QTest::newRow("jp2 typed") << "x.jp2" << 1 << "x.jp2" << 12;
        QTest::newRow("jpeg is the jpg row") << "x.jpeg" << 1 << "x.jpeg" << 6;
        QTest::newRow("TIFF is the tif row") << "x.TIFF" << 13 << "x.TIFF" << 11;
        QTest::newRow("same type typed as chosen") << "x.gif" << 3 << "x.gif" << 3;
        // Index 0 does no harm when the name itself settles the type.
        QTest::newRow("typed type, no row chosen") << "x.png" << 0 << "x.png" << 13;
        // The ending .2024 names no type, so it counts as part of the name: row 1 adds .bmp after
        // it and nothing is cut off.
        QTest::newRow("unknown extension keeps the chosen type")
            << "werte.2024" << 1 << "werte.2024.bmp" << 1;
        QTest::newRow("unknown extension, own row") << "plot.bild" << 13 << "plot.bild.png" << 13;
        QTest::newRow("only the last extension counts")
            << "plot.png.alt" << 14 << "plot.png.alt.svg" << 14;
        // A trailing dot is not doubled: "plot." with row 3 becomes "plot.gif", not "plot..gif".
        QTest::newRow("lone dot") << "plot." << 3 << "plot.gif" << 3;
        QTest::newRow("dot in a backslash folder")
            << "C:\\daten.neu\\plot" << 6 << "C:\\daten.neu\\plot.jpg" << 6;
        QTest::newRow("type-named folder")
            << "/home/u/bilder.png/plot" << 12 << "/home/u/bilder.png/plot.jp2" << 12;
        QTest::newRow("dot before a drive colon") << "a.b:plot" << 2 << "a.b:plot.dib" << 2;
        // A leading dot marks a hidden file and starts no extension, so .bmp is added. In the next
        // row the second dot does start one, and .pdf wins over row 1.
        QTest::newRow("hidden file") << "/tmp/.plot" << 1 << "/tmp/.plot.bmp" << 1;
        QTest::newRow("hidden file with a type") << "/tmp/.plot.pdf" << 1 << "/tmp/.plot.pdf" << 15;
        QTest::newRow("first row") << "x" << 1 << "x.bmp" << 1;
        QTest::newRow("last library row") << "x" << 12 << "x.jp2" << 12;
        QTest::newRow("own PNG row") << "x" << 13 << "x.png" << 13;
        QTest::newRow("own SVG row") << "x" << 14 << "x.svg" << 14;
        QTest::newRow("own PDF row") << "x" << 15 << "x.pdf" << 15;
        // With neither a known extension nor a valid row there is no type to add, so name and
        // index come back unchanged; 16 below is not pulled back to 15.
        QTest::newRow("index below the table") << "x" << 0 << "x" << 0;
        QTest::newRow("index beyond the table") << "x.neu" << 16 << "x.neu" << 16;
    }
    void exportTarget()
    {
        QFETCH(QString, typed);
        QFETCH(int, filterIndex);
        QFETCH(QString, written);
        QFETCH(int, writtenIndex);
        // The parentheses around the braced value keep the preprocessor from splitting the macro's
        // arguments at its comma.
        QCOMPARE(ExportTargetFor(typed, filterIndex), (ExportTarget{written, writtenIndex}));
    }

    // Every row's own extension names that row, in any case, so the list
    // and the rule cannot drift apart.
    void everyRowIsNamedByItsExtension()
    {
        // Library types first, then the own ones: this order makes list position i the filter
        // index i + 1.
        QStringList extensions = ImageExtensions();
        for (const OwnImageType& own : OwnImageTypes())
            extensions << own.Extension;
        QCOMPARE(extensions.size(), 15);
        for (int i = 0; i < extensions.size(); ++i) {
            QCOMPARE(FilterIndexNamedBy(extensions[i]), i + 1);
            QCOMPARE(FilterIndexNamedBy(extensions[i].toUpper()), i + 1);
            // The chosen row must differ from the expected one, or the last check would pass even
            // if the typed name were ignored. For i = 0, "bild.BMP" with row 2 must give 1; every
            // later type is tried against row 1.
            const int other = i == 0 ? 2 : 1;
            QCOMPARE(ExportTargetFor("bild" + extensions[i].toUpper(), other).FilterIndex, i + 1);
        }
        // 0 means that no row is named. The argument needs its dot, so "png" finds nothing
        // although ".png" is row 13.
        QCOMPARE(FilterIndexNamedBy(".txt"), 0);
        QCOMPARE(FilterIndexNamedBy("."), 0);
        QCOMPARE(FilterIndexNamedBy("png"), 0);
    }

    void formatCodeFollowsTheRow()
    {
        const QStringList extensions = ImageExtensions();
        // The order counts as much as the content, since a type's position fixes its filter index
        // and so its format code.
        QCOMPARE(extensions, (QStringList{".bmp", ".dib", ".gif", ".iff", ".jif", ".jpg", ".lbm",
                                          ".pcx", ".rle", ".tga", ".tif", ".jp2"}));
        // First, sixth and last library row: in each the code is the index plus 2.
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
        // A failed QCOMPARE leaves the function, so past this line an empty result belongs to a
        // row that expects -1.
        QCOMPARE(own.has_value(), type >= 0);
        if (own)
            QCOMPARE(int(*own), type);
    }

    void nameFilters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("names");
        // The filter string alternates description and patterns, split by "|". Each pair yields
        // one name with its patterns in parentheses, unless the description shows them already.
        QTest::newRow("pattern shown already") << "Bitmap (*.bmp)|*.bmp|GIF (*.gif)|*.gif"
                                               << QStringList{"Bitmap (*.bmp)", "GIF (*.gif)"};
        QTest::newRow("pattern added") << "Bitmap|*.bmp" << QStringList{"Bitmap (*.bmp)"};
        QTest::newRow("several patterns")
            << "JPEG|*.jpg;*.jif" << QStringList{"JPEG (*.jpg *.jif)"};
        // "Rest" has no pattern after it, so it is dropped and the complete pair before it is
        // kept.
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
