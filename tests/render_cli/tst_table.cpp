// plotwerk-render's value table: the exact CSV of a small table, its rows
// from --table or from --x and --step-x, C-locale numbers whatever the
// user's separator, and the calls that make no table refused before
// anything is written.
#include "render_process.h"

#include <QTemporaryDir>
#include <QTest>

// Runs the command as a separate process and compares the CSV bytes it writes, or the exit code
// and message with which it refuses. Qt Test calls each test method once per row of the _data
// method named after it, and QFETCH reads the columns by name, so names and types must agree in
// both. The tabulated good cases run twice, into a fresh directory and to standard output; the
// refused ones are aimed at a file that already exists and must stay as it was.
class TstRenderTable : public QObject {
    Q_OBJECT

private slots:
    void tables_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QByteArray>("csv");
        const QString c = "C.UTF-8";
        // f1 = x^2 and f3 = 1/x, undefined at 0; the second field empty.
        const QStringList formulas{"-f", "x^2", "-f", "", "-f", "1/x"};
        // Five rows expect these bytes. The empty second field gets no column, yet the third keeps
        // its number as f3. At x = 0 the undefined 1/x leaves its cell empty but keeps the comma:
        // "0,0,".
        const QByteArray halves = "x,f1,f3\r\n"
                                  "-1,1,-1\r\n"
                                  "-0.5,0.25,-2\r\n"
                                  "0,0,\r\n"
                                  "0.5,0.25,2\r\n"
                                  "1,1,1\r\n";
        QTest::newRow("--table") << formulas + QStringList{"--table", "-1:1:0.5"} << c << halves;
        QTest::newRow("--x by --step-x")
            << formulas + QStringList{"--x", "-1:1", "--step-x", "0.5"} << c << halves;
        // Rows still ascend from -1 to 1, whereas a --table whose start lies beyond its end is
        // refused in errors_data.
        QTest::newRow("reversed --x")
            << formulas + QStringList{"--x", "1:-1", "--step-x", "0.5"} << c << halves;
        QTest::newRow("German locale, decimal point")
            << formulas + QStringList{"--table", "-1:1:0.5"} << "de_DE.UTF-8" << halves;
        // The flag changes only how arguments are read: 0,5 is a half even under the C locale,
        // while the CSV keeps its points, as commas part its cells.
        QTest::newRow("--decimal-comma")
            << formulas + QStringList{"--decimal-comma", "--table", "-1:1:0,5"} << c << halves;
        // --table wins over --x; the last row is the last x_i = A + i*S not
        // beyond B.
        QTest::newRow("end between rows")
            << QStringList{"-f", "2*x", "--x", "-5:5", "--table", "0:1:0.4"} << c
            << QByteArray("x,f1\r\n0,0\r\n0.4,0.8\r\n0.8,1.6\r\n");
        // Equal ends are a valid table of one row, i = 0. sqrt(-4) is undefined, hence the empty
        // cell.
        QTest::newRow("one row") << QStringList{"-f", "sqrt(x)", "--table", "-4:-4:1"} << c
                                 << QByteArray("x,f1\r\n-4,\r\n");
        // Without formulas the x column stands alone, with no trailing comma.
        QTest::newRow("no formulas")
            << QStringList{"-f", "", "--table", "1:2:1"} << c << QByteArray("x\r\n1\r\n2\r\n");
    }

    void tables()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, locale);
        QFETCH(QByteArray, csv);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("tabelle.csv");
        const RenderRun file = RunRender(args + QStringList{"-o", path}, locale);
        QVERIFY(file.Finished);
        QCOMPARE(file.ExitCode, 0);
        QVERIFY(file.Err.isEmpty());
        QCOMPARE(FileBytes(path), csv);
        // Standard output has no file extension to tell the format, so --format names it.
        const RenderRun out = RunRender(args + QStringList{"-o", "-", "--format", "csv"}, locale);
        QCOMPARE(out.ExitCode, 0);
        QCOMPARE(out.Out, csv);
    }

    // The rows are x_i = A + i*S, not a sum: the eleventh x of 0 by 0.1 is
    // 1, where ten additions of 0.1 give 1.0000000000000000001, beyond the
    // end, and the row would be lost.
    void rowsAreComputed()
    {
        const RenderRun run =
            RunRender({"-f", "x", "--table", "0:1:0.1", "-o", "-", "--format", "csv"});
        QCOMPARE(run.ExitCode, 0);
        // Splitting at the line feed leaves the carriage return on each row, so the expected rows
        // below end in \r.
        const QList<QByteArray> rows = run.Out.split('\n');
        QCOMPARE(rows.size(), 13); // header, 11 rows, nothing after the last line end
        // The header is element 0, so element 4 is i = 3: 0 + 3*0.1, which must print as 0.3
        // without a rounding tail.
        QCOMPARE(rows.at(4), QByteArray("0.3,0.3\r"));
        QCOMPARE(rows.at(11), QByteArray("1,1\r"));
    }

    // The message column holds only the beginning of the expected text, after the program's name.
    void errors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("no triple")
            << QStringList{"--table", "0:1"} << 2 << "--table: „0:1“ ist keine Tabelle A:B:S";
        QTest::newRow("four parts") << QStringList{"--table", "0:1:1:1"} << 2
                                    << "--table: „0:1:1:1“ ist keine Tabelle A:B:S";
        QTest::newRow("no number")
            << QStringList{"--table", "0:eins:1"} << 2 << "--table: „eins“ ist keine Zahl";
        QTest::newRow("comma in C") << QStringList{"--table", "0:1:0,5"} << 2
                                    << "--table: „0,5“ ist keine Zahl (das Dezimaltrennzeichen";
        QTest::newRow("zero step") << QStringList{"--table", "0:1:0"} << 2
                                   << "--table: „0:1:0“: die Schrittweite ist nicht positiv";
        QTest::newRow("negative step") << QStringList{"--table", "0:1:-1"} << 2
                                       << "--table: „0:1:-1“: die Schrittweite ist nicht positiv";
        QTest::newRow("start beyond end") << QStringList{"--table", "2:1:1"} << 2
                                          << "--table: „2:1:1“: der Anfang liegt hinter dem Ende";
        // 0 to 1 by 1e-7 would be 10000001 rows.
        QTest::newRow("too many rows")
            << QStringList{"--table", "0:1:1e-7"} << 2
            << "--table: „0:1:1e-7“: die Tabelle hätte mehr als 1000000 Zeilen";
        // Without --step-x the step is 1, as the message shows, which makes 2000000001 rows.
        QTest::newRow("too many rows by --step-x")
            << QStringList{"--x", "-1e9:1e9"} << 2
            << "--x/--step-x: die Wertetabelle von -1000000000 bis 1000000000 in Schritten von "
               "1 geht nicht: die Tabelle hätte mehr als 1000000 Zeilen";
        QTest::newRow("zero --step-x")
            << QStringList{"--step-x", "0"} << 2
            << "--x/--step-x: die Wertetabelle von -10 bis 10 in Schritten von 0 geht nicht: "
               "die Schrittweite ist nicht positiv";
        // A malformed formula exits with 1, the unusable table arguments above with 2.
        QTest::newRow("malformed formula")
            << QStringList{"-f", "x+"} << 1 << "-f/--formula: die 1. Formel „x+“ ist fehlerhaft";
    }

    void errors()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, message);
        const ExistingFile existing("tabelle.csv", "old\n");
        QVERIFY(existing.Written());
        const RenderRun run = RunRender(args + QStringList{"-o", existing.Path()});
        QVERIFY(run.Finished);
        QCOMPARE(run.ExitCode, status);
        const QString err = QString::fromUtf8(run.Err);
        // Comparing the beginning only lets a case stop mid-sentence, as "comma in C" does.
        QVERIFY2(err.startsWith("plotwerk-render: " + message), qPrintable(err));
        QCOMPARE(existing.Bytes(), QByteArray("old\n"));
        // A second name here, such as a leftover temporary file, fails the case too.
        QCOMPARE(existing.Entries(), QStringList{"tabelle.csv"});
    }
};

QTEST_GUILESS_MAIN(TstRenderTable)
#include "tst_table.moc"
