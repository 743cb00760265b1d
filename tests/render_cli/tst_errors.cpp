// plotwerk-render's errors: for every usage error exit status 2, for every
// failure status 1, each with one German line on standard error naming the
// argument, nothing written and an existing file left as it was. And the
// two informative options.
#include "render_process.h"

#include "formula/formula_fault_cases.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// Two tables drive most of this class: errors() checks part of a message for a wide range of
// calls, formulaFaults() the complete text for malformed formulas. Both put something at the
// output path first and compare the folder afterwards.
class TstRenderErrors : public QObject {
    Q_OBJECT

private slots:
    void errors_data()
    {
        // The arguments without the output: errors() appends -o and the path unless a row places
        // "@OUT@" itself.
        QTest::addColumn<QStringList>("args");
        // The output, relative to the test folder: made beforehand as a file
        // (or as a folder, "folder..."), or not at all ("missing/...").
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("status");
        // A part of the expected line, not the whole. "@DIR@" in it stands for the temporary
        // folder, whose name is known once the test runs.
        QTest::addColumn<QString>("message");

        const QString c = "C.UTF-8";
        // The reference return type is needed: QTestData cannot be copied, and a lambda without it
        // would try to return a copy.
        const auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };
        // Usage errors.
        row("unknown option") << QStringList{"--bogus"} << "old.png" << c << 2
                              << "unbekannte Option „--bogus“";
        row("unknown short option")
            << QStringList{"-q"} << "old.png" << c << 2 << "unbekannte Option „-q“";
        // The output goes first here so that --x is the last argument. With -o appended after it,
        // "-o" would stand where the value is missing.
        row("missing value") << QStringList{"-o", "@OUT@", "--x"} << "old.png" << c << 2
                             << "zu --x fehlt der Wert";
        row("flag with a value") << QStringList{"--no-grid=1"} << "old.png" << c << 2
                                 << "--no-grid nimmt keinen Wert an";
        row("unexpected argument")
            << QStringList{"plot"} << "old.png" << c << 2 << "unerwartetes Argument „plot“";
        row("bad number") << QStringList{"--step-x", "abc"} << "old.png" << c << 2
                          << "--step-x: „abc“ ist keine Zahl";
        // The German locale writes 0,5, but the options must not follow it: the separator stays a
        // point unless --decimal-comma is given.
        row("comma under the German locale")
            << QStringList{"--step-y", "0,5"} << "old.png"
            << "de_DE.UTF-8" << 2
            << "--step-y: „0,5“ ist keine Zahl (das Dezimaltrennzeichen ist „.“)";
        // The range is split at the colon before its ends are read, so the message quotes the
        // faulty end "-2.5" and not "-2.5:2".
        row("point with --decimal-comma")
            << QStringList{"--decimal-comma", "--x", "-2.5:2"} << "old.png" << c << 2
            << "--x: „-2.5“ ist keine Zahl (das Dezimaltrennzeichen ist „,“)";
        row("comma without --decimal-comma")
            << QStringList{"--x", "-1,5:1"} << "old.png" << c << 2
            << "--x: „-1,5“ ist keine Zahl (das Dezimaltrennzeichen ist „.“)";
        row("range without colon") << QStringList{"--y", "5"} << "old.png" << c << 2
                                   << "--y: „5“ ist kein Bereich MIN:MAX";
        // The start is a valid number and the end is empty, so the message quotes nothing between
        // its marks.
        row("empty range end") << QStringList{"--x", "1:"} << "old.png" << c << 2
                               << "--x: „“ ist keine Zahl";
        row("colour name") << QStringList{"--color2", "purpel"} << "old.png" << c << 2
                           << "--color2: „purpel“ ist keine Farbe";
        row("colour hex") << QStringList{"--background", "#12345"} << "old.png" << c << 2
                          << "--background: „#12345“ ist keine Farbe";
        // Qt accepts "transparent" as a colour name, so the program needs a refusal of its own
        // beyond asking whether the name is known.
        row("colour transparent") << QStringList{"--grid-color", "transparent"} << "old.png" << c
                                  << 2 << "--grid-color: „transparent“";
        row("font without size") << QStringList{"--font", "Arial"} << "old.png" << c << 2
                                 << "--font: „Arial“ ist keine Schriftangabe";
        // The expected text stops before the limits, so the row does not depend on their values.
        row("font size") << QStringList{"--font", "Arial,0"} << "old.png" << c << 2
                         << "--font: „Arial,0“ nennt keine Schriftgröße zwischen";
        row("font style") << QStringList{"--font", "Arial,10,fat"} << "old.png" << c << 2
                          << "unbekannten Schriftstil „fat“";
        row("size without unit") << QStringList{"--size", "150x100"} << "old.png" << c << 2
                                 << "--size: „150x100“ ist keine Größe";
        // A side of zero is reported like a malformed size, with the same wording as a missing
        // unit.
        row("size zero") << QStringList{"--size", "0x100mm"} << "old.png" << c << 2
                         << "--size: „0x100mm“ ist keine Größe";
        row("size fraction") << QStringList{"--size", "150.5x100mm"} << "old.png" << c << 2
                             << "--size: „150.5x100mm“";
        row("dpi zero") << QStringList{"--dpi", "0"} << "old.png" << c << 2
                        << "--dpi: „0“ liegt nicht zwischen 1 und 9600";
        row("dpi text") << QStringList{"--dpi", "high"} << "old.png" << c << 2
                        << "--dpi: „high“ ist keine ganze Zahl";
        row("line width below range")
            << QStringList{"--line-width", "0"} << "old.png" << c << 2
            << "--line-width: „0“ liegt nicht zwischen 0.00001 und 1000000 mm";
        // "-1" begins like an option but must be taken as the value of --margin, so that the range
        // check gets to see it.
        row("margin negative") << QStringList{"--margin", "-1"} << "old.png" << c << 2
                               << "--margin: „-1“ liegt nicht zwischen 0 und 1000 mm";
        row("margin too wide") << QStringList{"--margin", "1001"} << "old.pdf" << c << 2
                               << "--margin: „1001“ liegt nicht zwischen 0 und 1000 mm";
        row("margin text") << QStringList{"--margin", "breit"} << "old.svg" << c << 2
                           << "--margin: „breit“ ist keine Zahl";
        // The first three formulas are alike and the fourth differs, which shows that the message
        // names the one that is too many.
        row("four formulas") << QStringList{"-f", "x", "-f", "x", "-f", "x", "-f", "x^2"}
                             << "old.png" << c << 2
                             << "-f/--formula: höchstens drei Formeln, „x^2“";
        // The file exists already with this extension, so the refusal comes from its name and the
        // file must keep its contents.
        row("unknown extension") << QStringList{} << "old.xyz" << c << 2
                                 << "-o/--output: „@DIR@/old.xyz“ hat keine bekannte Endung";
        // The extension .png would be accepted, but an unknown --format is refused instead of
        // being passed over in its favour.
        row("unknown --format") << QStringList{"--format", "webp"} << "old.png" << c << 2
                                << "--format: „webp“ ist kein bekanntes Format";
        // Failures.
        // The cause in German too, whatever the locale of messages.
        row("equal x ends") << QStringList{"--x", "2:2"} << "old.png" << c << 1
                            << "--x: der Bereich lässt sich nicht abbilden, Anfang und Ende sind "
                               "gleich oder zu weit auseinander (Gleitkomma-Division durch null)";
        row("equal y ends, PDF") << QStringList{"--y", "1:1"} << "old.pdf" << c << 1
                                 << "--y: der Bereich lässt sich nicht abbilden";
        // Minus zero and zero are written differently but are equal as numbers, so the range has
        // no width.
        row("equal y ends, SVG") << QStringList{"--y", "-0:0"} << "old.svg" << c << 1
                                 << "--y: der Bereich lässt sich nicht abbilden";
        // Both ends fit an extended number, but the width does not: 8e4931 + 8e4931 = 1.6e4932 is
        // above the largest value, about 1.19e4932.
        row("range beyond extended") << QStringList{"--x", "-8e4931:8e4931"} << "old.tif" << c << 1
                                     << "--x: der Bereich lässt sich nicht abbilden";
        // Just 400000 pixels in all, so it is the length of the one side that is refused.
        row("side too long") << QStringList{"--size", "40000x10px"} << "old.png" << c << 1
                             << "--size 40000x10px: 40000 × 10 Pixel sind mehr";
        // Here the sides are far shorter than 40000, and the total is what counts: 8193 * 8193 =
        // 67125249 pixels.
        row("too many pixels") << QStringList{"--size", "8193x8193px"} << "old.jpg" << c << 1
                               << "--size 8193x8193px: 8193 × 8193 Pixel";
        // 1400 mm at 600 dpi are 1400 / 25.4 * 600, about 33071 pixels; at 96 dpi the same size
        // would be about 5291. The message therefore names the dpi as well.
        row("too large at 600 dpi") << QStringList{"--size", "1400x100mm", "--dpi", "600"}
                                    << "old.png" << c << 1 << "--size 1400x100mm bei 600 dpi";
        // An SVG has no pixels of its own, yet its size is limited as well, measured at 96 dpi:
        // 9000 mm are about 34016 pixels.
        row("vector beyond the window") << QStringList{"--size", "9000x10mm"} << "old.svg" << c << 1
                                        << "--size 9000x10mm bei 96 dpi";
        row("missing folder, BMP")
            << QStringList{} << "missing/new.bmp" << c << 1
            << "-o: Die Datei „@DIR@/missing/new.bmp“ konnte nicht geschrieben werden";
        row("missing folder, PNG")
            << QStringList{} << "missing/new.png" << c << 1
            << "-o: Die Datei „@DIR@/missing/new.png“ konnte nicht geschrieben werden";
        // The system's cause in the user's language, from the library's file
        // writing and from the toolkit's alike.
        const QString de = "de_DE.UTF-8";
        row("missing folder, BMP, German")
            << QStringList{} << "missing/new.bmp" << de << 1
            << "konnte nicht geschrieben werden: Datei oder Verzeichnis nicht gefunden";
        row("missing folder, PNG, German")
            << QStringList{} << "missing/new.png" << de << 1
            << "konnte nicht geschrieben werden: Datei oder Verzeichnis nicht gefunden";
        row("missing folder, PDF, German")
            << QStringList{} << "missing/new.pdf" << de << 1
            << "konnte nicht geschrieben werden: Datei oder Verzeichnis nicht gefunden";
        // Under the C locale the system's cause stays English inside the German sentence.
        row("missing folder, PNG, C")
            << QStringList{} << "missing/new.png" << c << 1
            << "konnte nicht geschrieben werden: No such file or directory";
        // A folder stands where the file should go. Its parent exists, so this fails in another
        // way than the missing folder above.
        row("folder as PDF") << QStringList{} << "folder.pdf" << c << 1
                             << "-o: Die Datei „@DIR@/folder.pdf“ konnte nicht geschrieben werden";
        row("folder as JP2") << QStringList{} << "folder.jp2" << c << 1
                             << "-o: Die Datei „@DIR@/folder.jp2“ konnte nicht geschrieben werden";
    }

    // Sets up the output as the target column asks, runs the program once and checks three things:
    // the status, one line on standard error, and a folder that is the same as before.
    void errors()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, target);
        QFETCH(QString, locale);
        QFETCH(int, status);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(target);
        const QByteArray old = "the picture that was there before\n";
        if (target.startsWith("folder")) {
            QVERIFY(QDir(dir.path()).mkdir(target));
        } else if (!target.isEmpty() && !target.startsWith("missing")) {
            // The file is closed at the end of this block, which writes the buffered contents to
            // disk before the child starts and before the folder is listed.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(old);
        }
        // Listed after the setup and before the run. Hidden entries are included so that a
        // temporary file with a leading dot would be found too.
        const QStringList before =
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

        // "@OUT@" places the output among the arguments; else it goes last.
        if (!args.contains("@OUT@") && !target.isEmpty())
            args << "-o"
                 << "@OUT@";
        args.replaceInStrings("@OUT@", path);
        const RenderRun run = RunRender(args, locale);
        // Checked before the exit code, which means nothing while the process is still running or
        // if it never started.
        QVERIFY(run.Finished);
        QCOMPARE(run.ExitCode, status);
        QVERIFY(run.Out.isEmpty());
        const QString err = QString::fromUtf8(run.Err);
        // Exactly one line break, and at the end: a second line, such as a warning from a library,
        // fails the test.
        QVERIFY2(err.startsWith("plotwerk-render: ") && err.endsWith('\n') && err.count('\n') == 1,
                 qPrintable(err));
        message.replace("@DIR@", dir.path());
        QVERIFY2(err.contains(message), qPrintable(err));

        // Nothing written: the old file as it was, no new or temporary file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 before);
        // The list of names cannot show that a file was emptied or overwritten, so its bytes are
        // compared as well. Rows with a folder or a missing path have no such file.
        if (!target.isEmpty() && !target.startsWith("missing") && !target.startsWith("folder"))
            QCOMPARE(FileBytes(path), old);
    }

    // A malformed formula: which one, the character counted from 1, the
    // reason, and the formula with a caret under that character.
    void formulaFaults_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("message");
        // Builds the complete error text. For "sin(x" the fault is at position 5, counted from 0:
        // the message says character 6, and the caret follows five spaces after the indent of two.
        const auto expected = [](int number, const QString& formula, int position,
                                 const QString& text, const QString& caretPrefix) {
            // arg() fills both places of %2, so the formula is quoted and printed again on its own
            // line. The last two values go in with one call, so a percent sign followed by a digit
            // in the reason is not taken for a place to fill.
            return QString("plotwerk-render: -f/--formula: die %1. Formel „%2“ ist fehlerhaft, "
                           "Zeichen %3: %4\n  %2\n  %5^\n")
                .arg(number)
                .arg(formula)
                .arg(position + 1)
                .arg(text, caretPrefix);
        };
        // The table belongs to the formula tests, so the program is held to the same positions and
        // reasons as the table states.
        for (const plotwerk::test::FaultCase& c : plotwerk::test::kFaultCases) {
            const QString formula = QString::fromUtf8(c.Formula);
            if (formula.isEmpty())
                continue; // -f "" asks for no curve: see emptyFormulaIsNoCurve
            // The formula is passed as an argument of the format and not as the format itself, so
            // a percent sign in it does no harm.
            QTest::addRow("[%s]", c.Formula)
                << QStringList{"-f", formula} << "C.UTF-8"
                << expected(1, formula, c.Position, QString::fromUtf8(c.Text),
                            QString(c.Position, ' '));
        }
        QTest::newRow("second formula") << QStringList{"-f", "x", "-f", "sin(x"} << "C.UTF-8"
                                        << expected(2, "sin(x", 5, "„)“ fehlt", "     ");
        // One message is expected, for the second formula. Its fault lies behind the last
        // character: "1+" has two, so position 2 is reported as character 3.
        QTest::newRow("first fault of three")
            << QStringList{"-f", "x", "-f", "1+", "-f", "2x"} << "C.UTF-8"
            << expected(2, "1+", 2, "Operand fehlt", "  ");
        // The number is read up to the comma at position 1, which is character 2. The locale
        // changes neither the separator nor the message.
        QTest::newRow("comma under the German locale")
            << QStringList{"-f", "0,5*x"} << "de_DE.UTF-8"
            << expected(1, "0,5*x", 1, "Zahl „0,“ nicht lesbar (das Dezimaltrennzeichen ist „.“)",
                        " ");
        QTest::newRow("point with --decimal-comma")
            << QStringList{"--decimal-comma", "-f", "0.5*x"} << "C.UTF-8"
            << expected(1, "0.5*x", 1, "Zahl „0.“ nicht lesbar (das Dezimaltrennzeichen ist „,“)",
                        " ");
        // The tab is printed as it is, both in the quotation and in the repeated formula. It is at
        // position 1, so the caret comes after the indent of two and one more space.
        QTest::newRow("a tab")
            << QStringList{"-f", "x\t)"} << "C.UTF-8"
            << QString("plotwerk-render: -f/--formula: die 1. Formel „x\t)“ ist fehlerhaft, "
                       "Zeichen 2: unerwartetes Zeichen „\t“\n  x\t)\n   ^\n");
    }

    // A malformed formula ends with status 1, not with the 2 of a usage error, and its output is
    // three lines: the message, the formula and the caret.
    void formulaFaults()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, locale);
        QFETCH(QString, message);
        const ExistingFile existing("old.png", "the picture that was there before\n");
        QVERIFY(existing.Written());
        const RenderRun run = RunRender(args << "-o" << existing.Path(), locale);
        QVERIFY(run.Finished);
        QCOMPARE(run.ExitCode, 1);
        QVERIFY(run.Out.isEmpty());
        // The whole text is compared, so a wrong caret column or an extra line fails too.
        QCOMPARE(QString::fromUtf8(run.Err), message);
        QCOMPARE(existing.Bytes(), QByteArray("the picture that was there before\n"));
        QCOMPARE(existing.Entries(), QStringList{"old.png"});
    }

    // An empty -f is no formula at all, a curve left out on purpose; a
    // well-formed formula undefined everywhere is no fault either.
    void emptyFormulaIsNoCurve()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The logarithm needs -x - 20 > 0, so x below -20; at x = 0 it would be ln(-20). Such
        // points are left out without a warning, and the run still succeeds.
        for (const QStringList& formulas :
             {QStringList{"-f", ""}, QStringList{"-f", "ln(-x-20)"}}) {
            const RenderRun run = RunRender(formulas + QStringList{"-o", dir.filePath("p.png")});
            QCOMPARE(run.ExitCode, 0);
            QVERIFY(run.Err.isEmpty());
        }
    }

    void missingOutput()
    {
        // The range is valid, so the missing output is the one thing wrong with the call.
        const RenderRun none = RunRender({"--x", "1:2"});
        QCOMPARE(none.ExitCode, 2);
        QCOMPARE(
            QString::fromUtf8(none.Err),
            QStringLiteral(
                "plotwerk-render: keine Ausgabe angegeben (-o DATEI, oder -o - mit --format)\n"));
        // "-" has no extension to take a format from. The message must go to standard error,
        // leaving standard output empty for a caller that pipes it.
        const RenderRun dash = RunRender({"-o", "-"});
        QCOMPARE(dash.ExitCode, 2);
        QVERIFY(
            dash.Err.startsWith("plotwerk-render: -o -: für die Standardausgabe fehlt --format"));
        QVERIFY(dash.Out.isEmpty());
    }

    // A successful run replaces an existing file whole.
    void replacesExistingFile()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        for (const QString name : {"p.png", "p.gif", "p.svg", "p.pdf"}) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Five million bytes are far more than the small drawing needs. If the old file were
            // overwritten without being cut, a long run of x would remain behind the new data.
            file.write(QByteArray(5000000, 'x'));
            file.close();
            const RenderRun run = RunRender({"--size", "40x30mm", "-o", dir.filePath(name)});
            QCOMPARE(run.ExitCode, 0);
            const QByteArray bytes = FileBytes(dir.filePath(name));
            QVERIFY(!bytes.contains("xxxxxxxx"));
            // A missing or empty file would pass the check for leftover x as well, so some real
            // content is required.
            QVERIFY(bytes.size() > 100);
        }
        // Four names were written and four entries must be left, hidden ones counted: no temporary
        // or backup file stays behind.
        QCOMPARE(QDir(dir.path())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                     .size(),
                 4);
    }

    void helpAndVersion()
    {
        // Neither informative option needs an output: both end with status 0 and write to standard
        // output, not to standard error.
        const RenderRun version = RunRender({"--version"});
        QCOMPARE(version.ExitCode, 0);
        QCOMPARE(version.Out, QByteArray("plotwerk-render 1.0.0\n"));
        QVERIFY(version.Err.isEmpty());

        const RenderRun help = RunRender({"-h"}, "de_DE.UTF-8");
        QCOMPARE(help.ExitCode, 0);
        const QString text = QString::fromUtf8(help.Out);
        QVERIFY(text.startsWith("Aufruf: plotwerk-render [OPTIONEN] -o DATEI\n"));
        for (const char* option :
             {"--formula", "--x",          "--y",          "--step-x",     "--step-y",
              "--size",    "--dpi",        "--line-width", "--color1",     "--color2",
              "--color3",  "--background", "--axes-color", "--grid-color", "--font",
              "--no-axes", "--no-values",  "--no-grid",    "--no-terms",   "--decimal-comma",
              "--output",  "--format",     "--version"})
            QVERIFY2(text.contains(QLatin1String(option)), option);
        // The numbers as the call reads them: '.' under every locale, ','
        // with --decimal-comma.
        QVERIFY(text.contains("(Vorgabe 0.5)"));
        QVERIFY(help.Err.isEmpty());
        // --decimal-comma comes after -h and still changes the help text, so the help may not be
        // printed before all arguments have been read.
        const RenderRun comma = RunRender({"-h", "--decimal-comma"}, "C.UTF-8");
        QCOMPARE(comma.ExitCode, 0);
        QVERIFY(QString::fromUtf8(comma.Out).contains("(Vorgabe 0,5)"));
    }
};

QTEST_MAIN(TstRenderErrors)
#include "tst_errors.moc"
