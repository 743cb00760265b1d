// "Als Bild speichern..." with the save dialog stubbed: what the dialog is
// shown and keeps, which file is written in which format, and that the
// bitmap arrives in the file pixel for pixel.
#include "grafikrw2/grafikrw2.h"
#include "output/export/image_export.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

using namespace plotwerk;

namespace {

struct DialogCall {
    QString filter;
    QString fileName;
    int filterIndex;
};

// Answers with a scripted name and index, or cancels; remembers what it saw.
class StubDialog : public SaveDialogPort {
public:
    // The list of calls belongs to the test and is held by reference, so the record outlives the
    // stub, which the command owns and which Run replaces for each export.
    StubDialog(QList<DialogCall>& calls, QString answerName, int answerIndex, bool confirm)
        : FCalls(calls), FName(std::move(answerName)), FIndex(answerIndex), FConfirm(confirm)
    { }
    bool Execute(QWidget*, const QString& filter, QString& fileName, int& filterIndex) override
    {
        FCalls.append({filter, fileName, filterIndex});
        // A cancel leaves name and index untouched, so a scripted answer given along with it has
        // no effect.
        if (!FConfirm)
            return false;
        fileName = FName;
        filterIndex = FIndex;
        return true;
    }

private:
    QList<DialogCall>& FCalls;
    QString FName;
    int FIndex;
    bool FConfirm;
};

struct Report {
    uintptr_t window;
    QString message;
};
// The context is the list registered in initTestCase. The text is copied into a QString, so
// nothing depends on the message after the call.
void Collect(uintptr_t window, const char* message, void* context)
{
    static_cast<QList<Report>*>(context)->append({window, QString::fromUtf8(message)});
}

// Asymmetric so that a mirrored or swapped copy shows.
QImage MakeBitmap(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(250, 250, 240));
    QPainter p(&image);
    // At 40 x 30 the red block covers 13 x 7 pixels at the top left and the blue one 20 x 15 at
    // the bottom right; the green line rises from bottom left to top right. At 1 x 1 both blocks
    // are empty.
    p.fillRect(0, 0, width / 3, height / 4, QColor(200, 30, 10));
    p.fillRect(width / 2, height / 2, width / 2, height / 2, QColor(10, 40, 220));
    p.setPen(QColor(0, 140, 0));
    p.drawLine(0, height - 1, width - 1, 0);
    return image;
}

// Gives an empty array when the file cannot be opened and fewer bytes when it is short, so that
// the caller's comparison fails.
QByteArray Head(const QString& file, int bytes)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.read(bytes) : QByteArray();
}

} // namespace

// The tests share one folder, one list of reports and one of dialog calls. The error handler is
// set once for the whole run, while init empties the lists and removes the folder's files before
// each test and data row, so that a test may compare the complete list of files.
class TstExportCommand : public QObject {
    Q_OBJECT

    QTemporaryDir FDir;
    QList<Report> FReports;
    QList<DialogCall> FCalls;
    QWidget FWindow;

    // Installs a new stub for each call; a name and index that reappear in a later dialog were
    // therefore kept by the command, not by the dialog.
    void Run(ImageExportCommand& command, const QImage& bitmap, const QString& name, int index,
             bool confirm = true)
    {
        command.SetDialog(std::make_unique<StubDialog>(FCalls, name, index, confirm));
        command.Run(&FWindow, bitmap);
    }
    // Hidden files are listed too, so a leftover with a leading dot would show; folders are not.
    // The names come sorted.
    QStringList Files() const { return QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden); }

private slots:
    void initTestCase()
    {
        QVERIFY(FDir.isValid());
        SetDibErrorHandler(Collect, &FReports);
    }
    // The handler holds a pointer to a member of this object and has to go before the object does.
    void cleanupTestCase() { SetDibErrorHandler(nullptr, nullptr); }
    void init()
    {
        FReports.clear();
        FCalls.clear();
        for (const QString& f : Files())
            QFile::remove(FDir.filePath(f));
    }

    // Each row of the filter writes the format of its row unless the name
    // carries the extension of another type of the list, which then wins;
    // neighbouring rows differ in signature, so a shifted code shows.
    void typeDecidesTheFormat_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("signature");
        QTest::addColumn<int>("offset");
        // The index counts from 1: 1 to 12 are the library's types, 13 is PNG, 14 SVG and 15 PDF.
        // Index 6 is JPEG, so plot becomes plot.jpg.
        QTest::newRow("plot as sixth type")
            << "plot" << 6 << "plot.jpg" << QByteArray("\xFF\xD8\xFF") << 0;
        QTest::newRow("plot.png as first type is PNG")
            << "plot.png" << 1 << "plot.png" << QByteArray("\x89PNG\r\n\x1A\n") << 0;
        QTest::newRow("PLOT.JPG as PNG type is JPEG")
            << "PLOT.JPG" << 13 << "PLOT.JPG" << QByteArray("\xFF\xD8\xFF") << 0;
        QTest::newRow("plot.svg as first type is SVG")
            << "plot.svg" << 1 << "plot.svg" << QByteArray("<svg drawing/>") << 0;
        QTest::newRow("plot.pdf as GIF type is PDF")
            << "plot.pdf" << 3 << "plot.pdf" << QByteArray("%PDF drawing") << 0;
        // The length is given because the signature contains a zero byte, at which the constructor
        // would otherwise stop.
        QTest::newRow("plot.tif as JPEG type is TIFF")
            << "plot.tif" << 6 << "plot.tif" << QByteArray("II*\0", 4) << 0;
        // An extension outside the list counts as part of the name: .2024 stays and .gif is added.
        // A lone dot, as in the next row, is used for the extension instead of being doubled.
        QTest::newRow("unknown extension keeps the type")
            << "werte.2024" << 3 << "werte.2024.gif" << QByteArray("GIF8") << 0;
        QTest::newRow("plot. gets the type's extension")
            << "plot." << 3 << "plot.gif" << QByteArray("GIF8") << 0;
        QTest::newRow("dib") << "a" << 2 << "a.dib" << QByteArray("BM") << 0;
        // An IFF file starts with a four-byte mark and a four-byte length, so its type stands at
        // 8. In a JFIF file the start mark, segment mark and segment length take 2 bytes each,
        // which puts the name at 6.
        QTest::newRow("iff") << "a" << 4 << "a.iff" << QByteArray("ILBM") << 8;
        QTest::newRow("jif") << "a" << 5 << "a.jif" << QByteArray("JFIF") << 6;
        QTest::newRow("lbm") << "a" << 7 << "a.lbm" << QByteArray("ILBM") << 8;
        QTest::newRow("pcx") << "a" << 8 << "a.pcx" << QByteArray("\x0A\x05\x01\x08", 4) << 0;
        // BM alone would not tell this file from a plain bitmap. The 14-byte file header and 14
        // bytes of the info header come first; at 28 follow the bit count, 8, and the compression,
        // 1 for RLE8.
        QTest::newRow("rle: 8 bits, RLE8")
            << "a" << 9 << "a.rle" << QByteArray("\x08\x00\x01\x00", 4) << 28;
        QTest::newRow("tga: RLE true colour")
            << "a" << 10 << "a.tga" << QByteArray("\x00\x00\x0A", 3) << 0;
        QTest::newRow("tif") << "a" << 11 << "a.tif" << QByteArray("II*\0", 4) << 0;
        QTest::newRow("jp2") << "a" << 12 << "a.jp2" << QByteArray("jP  ") << 4;
    }
    void typeDecidesTheFormat()
    {
        QFETCH(QString, typed);
        QFETCH(int, index);
        QFETCH(QString, written);
        QFETCH(QByteArray, signature);
        QFETCH(int, offset);
        ImageExportCommand command;
        command.SetVectorDrawing([](TOwnImageType type) {
            return QByteArray(type == TOwnImageType::Svg ? "<svg drawing/>" : "%PDF drawing");
        });
        Run(command, MakeBitmap(40, 30), FDir.filePath(typed), index);
        // FReports[0] may be read only if there is a report, hence the second test of isEmpty.
        QVERIFY2(FReports.isEmpty(), FReports.isEmpty() ? "" : qPrintable(FReports[0].message));
        QCOMPARE(Files(), QStringList{written});
        // Reads up to the signature's end and cuts off the front: offset 8 with a signature of 4
        // bytes reads 12 and compares the last 4.
        QCOMPARE(Head(FDir.filePath(written), offset + signature.size()).mid(offset), signature);
        // The dialog keeps the name as typed.
        QCOMPARE(command.FileName(), FDir.filePath(typed));
        QCOMPARE(command.FilterIndex(), index);
    }

    void dotInFolderNameIsNoExtension()
    {
        const QString folder = FDir.filePath("daten.neu");
        QVERIFY(QDir().mkpath(folder));
        ImageExportCommand command;
        // A search for the last dot in the whole path would find .neu/plot; the extension has to
        // be looked for in the file name alone.
        Run(command, MakeBitmap(20, 20), folder + "/plot", 6);
        QVERIFY(FReports.isEmpty());
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"plot.jpg"});
        // init removes files but not folders, so this one is removed here.
        QDir(folder).removeRecursively();
    }

    // The file holds exactly the bitmap: rows in the right order, channels
    // in the right place, odd widths padded.
    void bitmapArrivesPixelForPixel_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("format");
        QTest::newRow("566 x 566") << QSize(566, 566) << int(QImage::Format_RGB32);
        // BMP rows fill up to a multiple of four bytes: at 24 bits, 301 pixels take 903 bytes and
        // one of padding.
        QTest::newRow("odd width") << QSize(301, 7) << int(QImage::Format_RGB32);
        QTest::newRow("one pixel") << QSize(1, 1) << int(QImage::Format_RGB32);
        QTest::newRow("other pixel format") << QSize(33, 21) << int(QImage::Format_RGB16);
    }
    void bitmapArrivesPixelForPixel()
    {
        QFETCH(QSize, size);
        QFETCH(int, format);
        // Converted before the export, so the colour bits lost in RGB16 are missing from the
        // expected image as well.
        const QImage bitmap =
            MakeBitmap(size.width(), size.height()).convertToFormat(QImage::Format(format));
        ImageExportCommand command;
        Run(command, bitmap, FDir.filePath("pixels"), 1);
        QVERIFY(FReports.isEmpty());
        const QImage read(FDir.filePath("pixels.bmp"));
        QCOMPARE(read.size(), size);
        QCOMPARE(read.convertToFormat(QImage::Format_RGB32),
                 bitmap.convertToFormat(QImage::Format_RGB32));
    }

    // The image's resolution, as the screen view sets it, is what the file
    // records; a device pixel ratio on the image changes nothing.
    void resolutionTravelsWithTheImage_data()
    {
        QTest::addColumn<int>("dotsPerMetre");
        QTest::addColumn<double>("ratio");
        // Dots per inch divided by 0.0254: 96 gives 3779.5, rounded to 3780; 144 gives 5669 and
        // 192 gives 7559.
        QTest::newRow("96 dpi") << 3780 << 1.0;
        QTest::newRow("144 dpi") << 5669 << 1.5;
        QTest::newRow("192 dpi") << 7559 << 2.0;
    }
    void resolutionTravelsWithTheImage()
    {
        QFETCH(int, dotsPerMetre);
        QFETCH(double, ratio);
        QImage bitmap = MakeBitmap(23, 17);
        bitmap.setDotsPerMeterX(dotsPerMetre);
        bitmap.setDotsPerMeterY(dotsPerMetre);
        bitmap.setDevicePixelRatio(ratio);
        ImageExportCommand command;
        Run(command, bitmap, FDir.filePath("dense"), 1);
        QVERIFY(FReports.isEmpty());
        const QImage read(FDir.filePath("dense.bmp"));
        QCOMPARE(read.size(), QSize(23, 17));
        QCOMPARE(read.dotsPerMeterX(), dotsPerMetre);
        QCOMPARE(read.dotsPerMeterY(), dotsPerMetre);
    }

    void dialogGetsFilterAndKeepsNameAndIndex()
    {
        ImageExportCommand command;
        QCOMPARE(command.FilterIndex(), 1);
        Run(command, MakeBitmap(10, 10), FDir.filePath("first"), 6);
        Run(command, MakeBitmap(10, 10), FDir.filePath("second"), 11);
        // Cancelled with an empty name and index 0; neither may reach the command.
        Run(command, MakeBitmap(10, 10), QString(), 0, false);
        QCOMPARE(FCalls.size(), 3);
        QCOMPARE(FCalls[0].fileName, QString());
        QCOMPARE(FCalls[0].filterIndex, 1);
        // The kept name is the typed one, without the .jpg that was added for the file.
        QCOMPARE(FCalls[1].fileName, FDir.filePath("first"));
        QCOMPARE(FCalls[1].filterIndex, 6);
        QCOMPARE(FCalls[2].fileName, FDir.filePath("second"));
        QCOMPARE(FCalls[2].filterIndex, 11);
        // The library's twelve types, in order, then the own three, on
        // every use.
        for (const DialogCall& call : FCalls) {
            const QStringList filters = call.filter.split(";;");
            // Twelve and three; the list counts from 0, so filter index 6 is at(5) and index 12 is
            // at(11).
            QCOMPARE(filters.size(), 15);
            QVERIFY(filters.first().endsWith("(*.bmp)"));
            QVERIFY(filters.at(5).endsWith("(*.jpg)"));
            QVERIFY(filters.at(11).endsWith("(*.jp2)"));
            QCOMPARE(filters.mid(12), (QStringList{"PNG-Bild (*.png)", "SVG-Vektorgrafik (*.svg)",
                                                   "PDF-Dokument (*.pdf)"}));
        }
        // A cancelled dialog changes nothing and writes nothing.
        QCOMPARE(command.FileName(), FDir.filePath("second"));
        QCOMPARE(command.FilterIndex(), 11);
        QCOMPARE(Files(), (QStringList{"first.jpg", "second.tif"}));
        QVERIFY(FReports.isEmpty());
    }

    // The own types: the rule of type and extension as for the library's, an existing
    // file replaced without a question as the library's are, PNG holding
    // the bitmap's pixels and resolution, SVG and PDF exactly the bytes the
    // window's drawing gives for that type.
    void ownTypes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("written");
        QTest::newRow("png appended") << "plot" << 13 << "plot.png";
        QTest::newRow("svg appended") << "plot" << 14 << "plot.svg";
        QTest::newRow("pdf appended") << "plot" << 15 << "plot.pdf";
        QTest::newRow("png, unknown extension kept before it")
            << "plot.bild" << 13 << "plot.bild.png";
        QTest::newRow("svg, own extension") << "plot.svg" << 14 << "plot.svg";
        QTest::newRow("pdf after a lone dot") << "plot." << 15 << "plot.pdf";
    }
    void ownTypes()
    {
        QFETCH(QString, typed);
        QFETCH(int, index);
        QFETCH(QString, written);
        QImage bitmap = MakeBitmap(37, 23);
        bitmap.setDotsPerMeterX(5669);
        bitmap.setDotsPerMeterY(5669);
        QList<TOwnImageType> asked;
        ImageExportCommand command;
        // Notes each request, so the test can tell that PNG asks for no drawing and SVG or PDF for
        // exactly one.
        command.SetVectorDrawing([&asked](TOwnImageType type) {
            asked << type;
            return QByteArray(type == TOwnImageType::Svg ? "<svg drawing/>" : "%PDF drawing");
        });
        const QString path = FDir.filePath(written);
        // The old text has 47 bytes and the SVG text 14, so writing over it without cutting it off
        // would leave 33 old bytes behind.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older file that is longer than the drawings\n");
        old.close();

        Run(command, bitmap, FDir.filePath(typed), index);
        QVERIFY(FReports.isEmpty());
        QCOMPARE(Files(), QStringList{written});
        QCOMPARE(command.FileName(), FDir.filePath(typed));
        QCOMPARE(command.FilterIndex(), index);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        if (index == 13) {
            QVERIFY(asked.isEmpty());
            const QImage read = QImage::fromData(bytes, "PNG");
            QCOMPARE(read.convertToFormat(QImage::Format_RGB32),
                     bitmap.convertToFormat(QImage::Format_RGB32));
            QCOMPARE(read.dotsPerMeterX(), 5669);
        } else {
            const TOwnImageType type = index == 14 ? TOwnImageType::Svg : TOwnImageType::Pdf;
            QCOMPARE(asked, QList<TOwnImageType>{type});
            QCOMPARE(bytes, QByteArray(index == 14 ? "<svg drawing/>" : "%PDF drawing"));
        }
    }

    // Before the first paint the bitmap is empty: one clear error, no file.
    void emptyBitmapIsReportedToTheWindow()
    {
        ImageExportCommand command;
        Run(command, QImage(), FDir.filePath("empty"), 1);
        QCOMPARE(FReports.size(), 1);
        // The report carries the native handle of the window passed to Run, so the error can be
        // tied to that window.
        QCOMPARE(FReports[0].window, uintptr_t(FWindow.winId()));
        QVERIFY(FReports[0].message.contains("leer"));
        QCOMPARE(Files(), QStringList());
    }
};

QTEST_MAIN(TstExportCommand)
#include "tst_export_command.moc"
