// plotwerk-render between locales, run as child processes: a script's
// numbers and formulas take '.' under every locale and ',' with
// --decimal-comma; a document written in one locale (C.UTF-8, en_US.UTF-8,
// de_DE.UTF-8, with and without --decimal-comma) is the same file, reads
// back to the same file and draws the same plot in every other; a document
// whose formulas carry a German writer's ',' draws as the same formulas
// with '.'.
#include "render_process.h"

#include "support/prerequisite.h"

#include <QTemporaryDir>
#include <QTest>

#include <locale.h>

namespace {

// Every setting of plotwerk-render changed from the window's default, with
// fractional numbers in the options, the font's size and the formulas.
const QStringList kPointSettings{"-f",           "sin(x)/3+0.5",
                                 "-f",           "x^2-0.1",
                                 "-f",           "1.5e-1*x^3-2.25",
                                 "--x",          "-2.5:2.25",
                                 "--y",          "-1.7:3.3333333333333333333",
                                 "--step-x",     "0.5",
                                 "--step-y",     "0.75",
                                 "--size",       "90x60mm",
                                 "--line-width", "0.35",
                                 "--color1",     "#123456",
                                 "--color2",     "teal",
                                 "--color3",     "#fedcba",
                                 "--background", "#fafaf0",
                                 "--axes-color", "#202020",
                                 "--grid-color", "#a0a0ff",
                                 "--font",       "DejaVu Sans,9.75,italic",
                                 "--no-grid"};

// The same with the decimal comma.
const QStringList kCommaSettings{"--decimal-comma",
                                 "-f",
                                 "sin(x)/3+0,5",
                                 "-f",
                                 "x^2-0,1",
                                 "-f",
                                 "1,5e-1*x^3-2,25",
                                 "--x",
                                 "-2,5:2,25",
                                 "--y",
                                 "-1,7:3,3333333333333333333",
                                 "--step-x",
                                 "0,5",
                                 "--step-y",
                                 "0,75",
                                 "--size",
                                 "90x60mm",
                                 "--line-width",
                                 "0,35",
                                 "--color1",
                                 "#123456",
                                 "--color2",
                                 "teal",
                                 "--color3",
                                 "#fedcba",
                                 "--background",
                                 "#fafaf0",
                                 "--axes-color",
                                 "#202020",
                                 "--grid-color",
                                 "#a0a0ff",
                                 "--font",
                                 "DejaVu Sans,9,75,italic",
                                 "--no-grid"};

bool LocaleExists(const QString& name)
{
    const locale_t locale = newlocale(LC_ALL_MASK, name.toLatin1().constData(), locale_t(nullptr));
    if (locale)
        freelocale(locale);
    return locale != locale_t(nullptr);
}

QStringList Comma(bool comma) { return comma ? QStringList{"--decimal-comma"} : QStringList{}; }

} // namespace

class TstRenderLocales : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void documentsBetweenLocales_data();
    void documentsBetweenLocales();
    void documentOfACommaWriter_data();
    void documentOfACommaWriter();

private:
    QTemporaryDir FDir;
    // Made under C.UTF-8 from the options with '.': the document, and its
    // drawing with '.' and with ',' in the value texts.
    QByteArray FDocument, FPointDrawing, FCommaDrawing;
};

void TstRenderLocales::initTestCase()
{
    for (const char* name : {"de_DE.UTF-8", "en_US.UTF-8"})
        PLOTWERK_REQUIRE(LocaleExists(name), QString("the locale %1 is not generated "
                                                     "(scripts/install-deps.sh does it)")
                                                 .arg(name));
    QVERIFY(FDir.isValid());
    const QString document = FDir.filePath("bezug.plotwerk");
    RenderRun run = RunRender(kPointSettings + QStringList{"-o", document}, "C.UTF-8");
    QVERIFY2(run.ExitCode == 0, run.Err.constData());
    FDocument = FileBytes(document);
    QVERIFY(FDocument.contains("\"formula3\": \"1.5e-1*x^3-2.25\""));
    run = RunRender(kPointSettings + QStringList{"-o", FDir.filePath("punkt.png")}, "C.UTF-8");
    QVERIFY2(run.ExitCode == 0, run.Err.constData());
    FPointDrawing = FileBytes(FDir.filePath("punkt.png"));
    run = RunRender(kCommaSettings + QStringList{"-o", FDir.filePath("komma.png")}, "C.UTF-8");
    QVERIFY2(run.ExitCode == 0, run.Err.constData());
    FCommaDrawing = FileBytes(FDir.filePath("komma.png"));
    // The value texts differ: --decimal-comma writes the numbers with ','.
    QVERIFY(!FPointDrawing.isEmpty() && FCommaDrawing != FPointDrawing);
}

void TstRenderLocales::documentsBetweenLocales_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<bool>("writerComma");
    QTest::addColumn<QString>("reader");
    QTest::addColumn<bool>("readerComma");
    const QList<QPair<QString, bool>> runs{
        {"C.UTF-8", false}, {"en_US.UTF-8", false}, {"de_DE.UTF-8", false}, {"de_DE.UTF-8", true}};
    for (const auto& [writer, writerComma] : runs)
        for (const auto& [reader, readerComma] : runs)
            if (writer != reader || writerComma != readerComma)
                QTest::addRow("%s%s to %s%s", qPrintable(writer),
                              writerComma ? " --decimal-comma" : "", qPrintable(reader),
                              readerComma ? " --decimal-comma" : "")
                    << writer << writerComma << reader << readerComma;
}

void TstRenderLocales::documentsBetweenLocales()
{
    QFETCH(QString, writer);
    QFETCH(bool, writerComma);
    QFETCH(QString, reader);
    QFETCH(bool, readerComma);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    // Written from the options in the writer's form.
    const QString document = dir.filePath("blatt.plotwerk");
    RenderRun run = RunRender(
        (writerComma ? kCommaSettings : kPointSettings) + QStringList{"-o", document}, writer);
    QVERIFY2(run.ExitCode == 0, run.Err.constData());
    QCOMPARE(FileBytes(document), FDocument);

    // Read in the reader's locale: written again it is the same file, and
    // options in the reader's form over it change nothing.
    const QString again = dir.filePath("wieder.plotwerk");
    run = RunRender(QStringList{document, "-o", again} + Comma(readerComma), reader);
    QVERIFY2(run.ExitCode == 0, run.Err.constData());
    QCOMPARE(FileBytes(again), FDocument);
    const QString over = dir.filePath("ueber.plotwerk");
    run = RunRender(QStringList{document, "-o", over} +
                        (readerComma ? kCommaSettings : kPointSettings),
                    reader);
    QVERIFY2(run.ExitCode == 0, run.Err.constData());
    QCOMPARE(FileBytes(over), FDocument);

    // Drawn in the reader's locale: the plot of the options, its value
    // texts with the separator of the run.
    const QString drawing = dir.filePath("blatt.png");
    run = RunRender(QStringList{document, "-o", drawing} + Comma(readerComma), reader);
    QVERIFY2(run.ExitCode == 0, run.Err.constData());
    QVERIFY(FileBytes(drawing) == (readerComma ? FCommaDrawing : FPointDrawing));
}

// Documents written before formulas were stored with '.': a German
// writer's formulas carry ','.
void TstRenderLocales::documentOfACommaWriter_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("comma");
    QTest::newRow("C.UTF-8") << "C.UTF-8" << false;
    QTest::newRow("en_US.UTF-8") << "en_US.UTF-8" << false;
    QTest::newRow("de_DE.UTF-8") << "de_DE.UTF-8" << false;
    QTest::newRow("de_DE.UTF-8 --decimal-comma") << "de_DE.UTF-8" << true;
}

void TstRenderLocales::documentOfACommaWriter()
{
    QFETCH(QString, locale);
    QFETCH(bool, comma);
    QByteArray old = FDocument;
    old.replace("sin(x)/3+0.5", "sin(x)/3+0,5")
        .replace("x^2-0.1", "x^2-0,1")
        .replace("1.5e-1*x^3-2.25", "1,5e-1*x^3-2,25");
    QVERIFY(old != FDocument);
    QTemporaryDir dir;
    const QString document = dir.filePath("alt.plotwerk");
    {
        QFile file(document);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
    }
    const QString drawing = dir.filePath("alt.png");
    RenderRun run = RunRender(QStringList{document, "-o", drawing} + Comma(comma), locale);
    QVERIFY2(run.ExitCode == 0, run.Err.constData());
    QVERIFY(FileBytes(drawing) == (comma ? FCommaDrawing : FPointDrawing));
    // Written again, the formulas take the '.' of every new document.
    const QString again = dir.filePath("neu.plotwerk");
    run = RunRender(QStringList{document, "-o", again} + Comma(comma), locale);
    QVERIFY2(run.ExitCode == 0, run.Err.constData());
    QCOMPARE(FileBytes(again), FDocument);
}

QTEST_GUILESS_MAIN(TstRenderLocales)
#include "tst_locales.moc"
