// plotwerk-render and plot documents, run as a child process: a document
// drawn gives the same bytes as the equivalent options; every setting goes
// through -o DATEI.plotwerk and back; options override a document's values;
// several documents go into one folder in one call, a failing one named and
// the others still written; calls that cannot be meant are usage errors.
#include "render_process.h"

#include "document/document_file.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The PDF's creation time is the one byte run that differs between runs.
QByteArray WithoutDate(const QByteArray& bytes)
{
    // [^)]* stops at the first closing parenthesis, so one match ends with its own date and cannot
    // swallow the bytes up to a later parenthesis. Being static, the pattern is compiled once for
    // the whole test program.
    static const QRegularExpression date(QStringLiteral("/CreationDate \\(D:[^)]*\\)"));
    // Latin-1 maps each byte to one character and back, so compressed streams and PNG or BMP data
    // survive the trip through QString. A UTF-8 conversion would replace invalid sequences and
    // could make different files compare equal.
    return QString::fromLatin1(bytes).replace(date, QStringLiteral("/CreationDate ()")).toLatin1();
}

// Options that change every setting plotwerk-render has from the window's
// default, with values a double cannot hold.
const QStringList kEverySetting{"-f",           "sin(x)/3",
                                "-f",           "x^2-0.1",
                                "-f",           "",
                                "--x",          "-0.1:2.3",
                                "--y",          "-1.7:3.3333333333333333333",
                                "--step-x",     "0.3",
                                "--step-y",     "0.7",
                                "--size",       "90x60mm",
                                "--line-width", "0.35",
                                "--color1",     "#123456",
                                "--color2",     "teal",
                                "--color3",     "#fedcba",
                                "--background", "#fafaf0",
                                "--axes-color", "#202020",
                                "--grid-color", "#a0a0ff",
                                "--font",       "DejaVu Sans,9,italic",
                                "--no-grid",    "--no-terms"};

// Reads through the document library in the test's own process, so values can be checked in full
// precision instead of as text. Document must be tested before it is dereferenced; for a file that
// could not be read, Error says why.
plotwerk::DocumentRead ReadBack(const QString& path)
{
    return plotwerk::ReadDocumentFile(path.toStdString());
}

} // namespace

// Qt Test runs each private slot as a test and takes the rows of a slot from the one with _data
// added to its name. The slots share no state: each test makes its own temporary folder, so one
// can be run alone.
class TstDocuments : public QObject {
    Q_OBJECT

private slots:
    void documentDrawsAsItsOptions_data();
    void documentDrawsAsItsOptions();
    void everySettingThroughTheProgram();
    void optionsOverrideTheDocument();
    void severalDocumentsIntoOneFolder();
    void refusedDocument();
    void unknownKeysAreNamed();
    void usageErrors_data();
    void usageErrors();
};

// Four formats with two option sets give eight rows, and the mirrored range is the ninth. The
// column types must match the QFETCH types in the test; a const char* streamed into a row is
// stored as QString, which is why format fits its column.
void TstDocuments::documentDrawsAsItsOptions_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("format");
    for (const char* format : {"png", "svg", "pdf", "bmp"}) {
        QTest::addRow("defaults %s", format) << QStringList{} << format;
        QTest::addRow("every setting %s", format) << kEverySetting << format;
    }
    // The range runs from 5 down to -5. A document that put its ends in ascending order would draw
    // the curve the other way round from the direct options.
    QTest::newRow("no axes, mirrored range")
        << QStringList{"--x", "5:-5", "--no-axes", "--size", "40x30mm"} << "png";
}

// Three runs per row: options to a document, that document to a picture, and the options straight
// to a picture. A setting lost or rounded on the way through the document shows as a difference
// between the two pictures.
void TstDocuments::documentDrawsAsItsOptions()
{
    QFETCH(QStringList, options);
    QFETCH(QString, format);
    QTemporaryDir dir;
    const QString document = dir.filePath("blatt.plotwerk");
    // The options are copied first because << appends to the list it is called on, and the same
    // options are needed again for the direct drawing.
    RenderRun run = RunRender(QStringList(options) << "-o" << document);
    QCOMPARE(run.ExitCode, 0);

    const QString fromDocument = dir.filePath("aus-dokument." + format);
    const QString fromOptions = dir.filePath("aus-optionen." + format);
    // No option is repeated here, so the picture can take its settings from the document alone.
    run = RunRender({document, "-o", fromDocument});
    QVERIFY2(run.ExitCode == 0, run.Err.constData());
    run = RunRender(QStringList(options) << "-o" << fromOptions);
    QCOMPARE(run.ExitCode, 0);
    const QByteArray bytes = FileBytes(fromOptions);
    // FileBytes gives an empty array for a file it cannot open, so two missing pictures would
    // compare equal without this check.
    QVERIFY(!bytes.isEmpty());
    QCOMPARE(WithoutDate(FileBytes(fromDocument)), WithoutDate(bytes));
}

void TstDocuments::everySettingThroughTheProgram()
{
    // Options to a document, the document through the program again, and
    // once more with --format and standard output: the same document each
    // time, with the values the options say.
    QTemporaryDir dir;
    const QString first = dir.filePath("eins.plotwerk");
    const QString second = dir.filePath("zwei.plotwerk");
    QCOMPARE(RunRender(QStringList(kEverySetting) << "-o" << first).ExitCode, 0);
    QCOMPARE(RunRender({first, "-o", second}).ExitCode, 0);
    // Standard output has no file extension to tell the format from, hence --format.
    const RenderRun piped = RunRender({first, "-o", "-", "--format", "plotwerk"});
    QCOMPARE(piped.ExitCode, 0);
    // Reading a document and writing it again must change no byte; a number reformatted on the way
    // would show here even if it still had the same value.
    QCOMPARE(FileBytes(second), FileBytes(first));
    QCOMPARE(piped.Out, FileBytes(first));

    const plotwerk::DocumentRead read = ReadBack(first);
    QVERIFY2(read.Document, read.Error.c_str());
    const plotwerk::PlotDocument& d = *read.Document;
    // Terms counts from 0, so the second -f is Terms[1]. The empty third -f keeps its place as an
    // empty string.
    QCOMPARE(d.Plot.Terms[1], std::string("x^2-0.1"));
    QCOMPARE(d.Plot.Terms[2], std::string());
    // The expected values are divided in Extended. A literal such as -1.7 would first be rounded
    // to double and would not equal the value read from the decimal text.
    QVERIFY(d.Plot.MinY == plotwerk::Extended(-17) / 10);
    QVERIFY(d.Plot.MaxY == plotwerk::Extended(10) / 3);
    QVERIFY(d.Plot.StepY == plotwerk::Extended(7) / 10);
    // Giving --size in millimetres also switches the automatic size off; otherwise 90 x 60 would
    // be stored without effect.
    QVERIFY(!d.AutoSize && d.WidthMm == 90 && d.HeightMm == 60);
    QCOMPARE(d.Plot.CurveColors[1], plotwerk::RGBColor(0, 0x80, 0x80));
    QCOMPARE(d.Plot.Font.Name, std::string("DejaVu Sans"));
    // The 9 points of --font are stored as pixels at 96 dpi with a negative sign: 9 * 96 / 72 =
    // 12, so -12.
    QCOMPARE(d.Plot.Font.Height, -12);
    QVERIFY(d.Plot.Font.Italic && !d.Plot.Font.Bold);
    // Axes and values were not named among the options and must still be on, while --no-grid and
    // --no-terms turned theirs off.
    QVERIFY(d.Plot.ShowAchsen && d.Plot.ShowValues && !d.Plot.GitterCheck &&
            !d.Plot.DrawTermsCheck);
    // The text holds the typed decimal, not a double's digits.
    QVERIFY(FileBytes(first).contains("\"y_max\": 3.3333333333333333333,"));
}

void TstDocuments::optionsOverrideTheDocument()
{
    QTemporaryDir dir;
    // A document with settings no option reaches: a font colour, an
    // underline and the analysis boxes; the window's own save would hold
    // them.
    plotwerk::PlotDocument document;
    // This start of the range is replaced by --x below; the font colour, the underline, the
    // analysis boxes and the width must come through the override unchanged.
    document.Plot.MinX = -3;
    document.Plot.Font.Color = plotwerk::RGBColor(200, 0, 0);
    document.Plot.Font.Underline = true;
    document.Derivatives = {true, false, true};
    document.PointsInDiagram = true;
    document.AutoSize = false;
    document.WidthMm = 70;
    const QString path = dir.filePath("basis.plotwerk");
    // Saved by the library and not by the program, because no option could put these settings into
    // a document.
    plotwerk::SaveDocumentFile(path.toStdString(), document);

    const QString changed = dir.filePath("geaendert.plotwerk");
    const RenderRun run = RunRender(
        {path, "--x", "-1:4", "-f", "cos(x)", "--font", "Liberation Sans,12,bold", "-o", changed});
    QVERIFY2(run.ExitCode == 0, run.Err.constData());
    const plotwerk::DocumentRead read = ReadBack(changed);
    QVERIFY(read.Document);
    // Starts from a copy of the original and changes just what the options name, so a setting the
    // program drops or resets makes the comparison fail.
    plotwerk::PlotDocument expected = document;
    expected.Plot.MinX = -1;
    expected.Plot.MaxX = 4;
    // A single -f replaces the whole set of formulas, not just the first: the other two end up
    // empty.
    expected.Plot.Terms = {"cos(x)", "", ""};
    expected.Plot.Font.Name = "Liberation Sans";
    // 12 points at 96 dpi are 12 * 96 / 72 = 16 pixels. --font changes name, height and style, but
    // the colour and underline of the document stay.
    expected.Plot.Font.Height = -16;
    expected.Plot.Font.Bold = true;
    // Comparing the document texts covers every setting that is written to a file, and a mismatch
    // prints both texts.
    QCOMPARE(QString::fromStdString(plotwerk::DocumentText(*read.Document)),
             QString::fromStdString(plotwerk::DocumentText(expected)));

    // Drawn, the overridden document is the drawing of the overriding
    // options over the document.
    QCOMPARE(RunRender({path, "--x", "-1:4", "-o", dir.filePath("a.png")}).ExitCode, 0);
    QCOMPARE(RunRender({path, "--x", "-1:4", "-o", dir.filePath("b.plotwerk")}).ExitCode, 0);
    QCOMPARE(RunRender({dir.filePath("b.plotwerk"), "-o", dir.filePath("b.png")}).ExitCode, 0);
    QCOMPARE(RunRender({path, "-o", dir.filePath("c.png")}).ExitCode, 0);
    QCOMPARE(FileBytes(dir.filePath("a.png")), FileBytes(dir.filePath("b.png")));
    // Guards the comparison above: if --x were ignored in both ways of drawing, a.png and b.png
    // would still be equal, but so would c.png.
    QVERIFY(FileBytes(dir.filePath("a.png")) != FileBytes(dir.filePath("c.png")));

    // The analysis boxes draw: each off, the document draws otherwise.
    const auto drawnWith = [&](const char* name, auto change) {
        // Each variant starts from a fresh copy of the document, so exactly one box differs from
        // the drawing in c.png.
        plotwerk::PlotDocument changed = document;
        change(changed);
        const QString source = dir.filePath(QString(name) + ".plotwerk");
        plotwerk::SaveDocumentFile(source.toStdString(), changed);
        const QString drawing = dir.filePath(QString(name) + ".png");
        const RenderRun run = RunRender({source, "-o", drawing});
        // A failed run gives an empty array. It would also differ from c.png, so the loop below
        // checks for empty before it compares.
        return run.ExitCode == 0 ? FileBytes(drawing) : QByteArray();
    };
    const QByteArray analysed = FileBytes(dir.filePath("c.png"));
    const QByteArray noFirst =
        drawnWith("ohne_f1", [](plotwerk::PlotDocument& d) { d.Derivatives[0] = false; });
    const QByteArray noThird =
        drawnWith("ohne_f3", [](plotwerk::PlotDocument& d) { d.Derivatives[2] = false; });
    const QByteArray noPoints =
        drawnWith("ohne_punkte", [](plotwerk::PlotDocument& d) { d.PointsInDiagram = false; });
    for (const QByteArray& other : {noFirst, noThird, noPoints}) {
        QVERIFY(!other.isEmpty());
        QVERIFY(other != analysed);
    }
}

void TstDocuments::severalDocumentsIntoOneFolder()
{
    QTemporaryDir dir;
    const QStringList names{"eins", "zwei", "drei"};
    for (int i = 0; i < names.size(); ++i) {
        const QString path = dir.filePath(names[i] + ".plotwerk");
        // The ranges are -2:2, -3:3 and -4:4, so the three drawings differ and a mixed-up output
        // name would be noticed.
        QCOMPARE(RunRender({"--x", QString("-%1:%1").arg(i + 2), "-o", path}).ExitCode, 0);
    }
    QFile broken(dir.filePath("kaputt.plotwerk"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // The line break puts x_max on the second line, the position the error message must name.
    broken.write("{\"plotwerk\": \"document\", \"version\": 1,\n\"x_max\": true}");
    broken.close();

    // Neither neu nor tief exists yet, so the program has to create both levels.
    const QString out = dir.filePath("neu/tief");
    // The broken and the missing document stand between good ones: a run that stopped at its first
    // failure would leave zwei.pdf and drei.pdf unwritten.
    const RenderRun run = RunRender({"--outdir", out, "--format", "pdf", "--size", "50x40mm",
                                     dir.filePath("eins.plotwerk"), dir.filePath("kaputt.plotwerk"),
                                     dir.filePath("fehlt.plotwerk"), dir.filePath("zwei.plotwerk"),
                                     dir.filePath("drei.plotwerk")});
    QCOMPARE(run.ExitCode, 1);
    const QString err = QString::fromUtf8(run.Err);
    QVERIFY2(err.contains("kaputt.plotwerk\u201C kann nicht geöffnet werden: Zeile 2, Schlüssel "
                          "\u201Ex_max\u201C"),
             run.Err.constData());
    QVERIFY2(err.contains("fehlt.plotwerk\u201C kann nicht geöffnet werden"), run.Err.constData());
    // One line for each of the two failures, and none for the documents that were drawn.
    QCOMPARE(err.count('\n'), 2);
    // entryList sorts by name, so the expected order is alphabetical and not that of the call. The
    // extra parentheses keep the commas of the braces from splitting the macro's arguments.
    QCOMPARE(QDir(out).entryList(QDir::Files), (QStringList{"drei.pdf", "eins.pdf", "zwei.pdf"}));
    // Each is the drawing of its document alone.
    for (const QString& name : names) {
        const QString single = dir.filePath(name + "-allein.pdf");
        QCOMPARE(RunRender({dir.filePath(name + ".plotwerk"), "--size", "50x40mm", "-o", single})
                     .ExitCode,
                 0);
        QCOMPARE(WithoutDate(FileBytes(out + "/" + name + ".pdf")), WithoutDate(FileBytes(single)));
    }

    // All good: status 0.
    QCOMPARE(
        RunRender({"--outdir", out, "--format", "png", dir.filePath("eins.plotwerk")}).ExitCode, 0);
    QVERIFY(QFile::exists(out + "/eins.png"));
}

void TstDocuments::refusedDocument()
{
    QTemporaryDir dir;
    QFile file(dir.filePath("alt.plotwerk"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{\"plotwerk\": \"document\", \"version\": 3}");
    file.close();
    const QString output = dir.filePath("blatt.pdf");
    // The complete message is compared below, so the path is passed just as fileName() gives it.
    const RenderRun run = RunRender({file.fileName(), "-o", output});
    QCOMPARE(run.ExitCode, 1);
    QCOMPARE(QString::fromUtf8(run.Err),
             "plotwerk-render: Die Datei \u201E" + file.fileName() +
                 "\u201C kann nicht geöffnet werden: Zeile 1, Schlüssel \u201Eversion\u201C: sie "
                 "ist ein Plotwerk-Dokument der Fassung 3; dieses Programm liest Dokumente der "
                 "Fassung 1\n");
    QVERIFY(!QFile::exists(output));
}

// Unlike an unsupported version, an unknown key does not stop the drawing: the run succeeds and
// names the key on standard error.
void TstDocuments::unknownKeysAreNamed()
{
    QTemporaryDir dir;
    QFile file(dir.filePath("neuer.plotwerk"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{\"plotwerk\": \"document\", \"version\": 1, \"zoom\": 2, \"x_min\": -2}");
    file.close();
    const RenderRun run = RunRender({file.fileName(), "-o", dir.filePath("a.svg")});
    QCOMPARE(run.ExitCode, 0);
    QVERIFY2(
        QString::fromUtf8(run.Err).contains("unbekannte Schlüssel übergangen: \u201Ezoom\u201C"),
        run.Err.constData());
    QVERIFY(QFile::exists(dir.filePath("a.svg")));
}

// None of the files named in these rows exists. Status 2 instead of 1 therefore also shows that
// the call is judged before a document is opened.
void TstDocuments::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("two documents, one output")
        << QStringList{"a.plotwerk", "b.plotwerk", "-o", "x.pdf"}
        << "mehrere Plotwerk-Dokumente nur mit --outdir ORDNER und --format";
    QTest::newRow("outdir without format")
        << QStringList{"--outdir", "aus", "a.plotwerk"} << "--outdir: es fehlt --format";
    QTest::newRow("outdir and output")
        << QStringList{"--outdir", "aus", "--format", "pdf", "-o", "x.pdf", "a.plotwerk"}
        << "-o/--output und --outdir schließen einander aus";
    QTest::newRow("outdir without documents") << QStringList{"--outdir", "aus", "--format", "pdf"}
                                              << "--outdir: es fehlt ein Plotwerk-Dokument";
    QTest::newRow("document of a pixel size")
        << QStringList{"--size", "300x200px", "-o", "x.plotwerk"}
        << "--size: ein Plotwerk-Dokument hält die Größe in Millimetern";
    QTest::newRow("stray argument") << QStringList{"blatt.json", "-o", "x.pdf"}
                                    << "unerwartetes Argument \u201Eblatt.json\u201C";
}

void TstDocuments::usageErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // The folder is changed back before any check runs. A failing QCOMPARE or QVERIFY returns from
    // the test at once, and later tests would then start in a folder already deleted.
    const RenderRun run = [&] {
        const QString old = QDir::currentPath();
        // The child inherits this folder, so relative names such as "aus" or "x.pdf" would land
        // here, where the last check finds them.
        QDir::setCurrent(dir.path());
        RenderRun result = RunRender(args);
        QDir::setCurrent(old);
        return result;
    }();
    QCOMPARE(run.ExitCode, 2);
    QVERIFY2(QString::fromUtf8(run.Err).startsWith("plotwerk-render: " + message),
             run.Err.constData());
    QVERIFY(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

QTEST_GUILESS_MAIN(TstDocuments)
#include "tst_documents.moc"
