// plotwerk-render's special points: a JSON document the schema accepts,
// with the formulas by field number, points that lie where the formulas
// say, a zero's y exactly 0, "visible" against --y, the same text to
// standard output as to a file, and C-locale numbers whatever the user's
// separator. Errors leave an existing file as it was.
#include "render_process.h"
#include "support/points_schema.h"
#include "support/prerequisite.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

QJsonObject Parsed(const QByteArray& json)
{
    QJsonParseError error{};
    const QJsonObject object = QJsonDocument::fromJson(json, &error).object();
    if (error.error != QJsonParseError::NoError)
        qWarning() << "not JSON:" << error.errorString() << "at" << error.offset;
    return object;
}

// The point's x is near expected and its bracket holds it.
bool Near(const QJsonValue& point, double expected)
{
    const QJsonObject p = point.toObject();
    const double x = p.value("x").toDouble(), low = p.value("low").toDouble(),
                 high = p.value("high").toDouble();
    return std::abs(x - expected) < 1e-9 && low <= x && x <= high;
}

} // namespace

class TstRenderPoints : public QObject {
    Q_OBJECT

private slots:
    // f1 = x^2-2 and f3 = 2x+1 (the second field empty) on -4..4: f1's two
    // crossings, its minimum and intercept, and the two intersections, one
    // of them above the y range.
    void document()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("punkte.json");
        const RenderRun run = RunRender(
            {"-f", "x^2-2", "-f", "", "-f", "2*x+1", "--x", "-4:4", "--y", "-5:5", "-o", path});
        QVERIFY(run.Finished);
        QCOMPARE(run.ExitCode, 0);
        QVERIFY(run.Err.isEmpty());
        QVERIFY(run.Out.isEmpty());
        const QByteArray json = FileBytes(path);
        const QString missing = plotwerk::test::SchemaValidatorMissing();
        PLOTWERK_REQUIRE(missing.isEmpty(), "missing: " + missing);
        QCOMPARE(plotwerk::test::SchemaViolation(json), QString());

        const QJsonObject object = Parsed(json);
        QCOMPARE(object.value("x_range").toArray(), (QJsonArray{-4, 4}));
        QCOMPARE(object.value("y_range").toArray(), (QJsonArray{-5, 5}));
        const QJsonArray functions = object.value("functions").toArray();
        QCOMPARE(functions.size(), 2);
        const QJsonObject f1 = functions.at(0).toObject(), f3 = functions.at(1).toObject();
        QCOMPARE(f1.value("index").toInt(), 1);
        QCOMPARE(f1.value("formula").toString(), "x^2-2");
        QCOMPARE(f3.value("index").toInt(), 3);
        QCOMPARE(f3.value("formula").toString(), "2*x+1");
        QVERIFY(f1.value("derivative").isString());

        const QJsonArray zeros = f1.value("zeros").toArray();
        QCOMPARE(zeros.size(), 2);
        QVERIFY(Near(zeros.at(0), -std::sqrt(2.0)));
        QVERIFY(Near(zeros.at(1), std::sqrt(2.0)));
        QCOMPARE(zeros.at(0).toObject().value("kind").toString(), "crossing");
        const QJsonArray extrema = f1.value("extrema").toArray();
        QCOMPARE(extrema.size(), 1);
        QVERIFY(Near(extrema.at(0), 0));
        QCOMPARE(extrema.at(0).toObject().value("kind").toString(), "minimum");
        QCOMPARE(f1.value("y_intercept").toObject().value("y").toDouble(), -2.0);

        // x^2-2 = 2x+1 at x = -1 (y = -1) and x = 3 (y = 7, above --y).
        const QJsonArray intersections = object.value("intersections").toArray();
        QCOMPARE(intersections.size(), 2);
        QVERIFY(Near(intersections.at(0), -1));
        QVERIFY(Near(intersections.at(1), 3));
        QCOMPARE(intersections.at(0).toObject().value("visible").toBool(), true);
        QCOMPARE(intersections.at(1).toObject().value("visible").toBool(), false);
        QCOMPARE(intersections.at(1).toObject().value("functions").toArray(), (QJsonArray{1, 3}));
    }

    // Plots with every kind of point and break the analysis knows: edges,
    // corners, poles, jumps, gaps, touching zeros, many points; each
    // document valid JSON the schema accepts.
    void againstTheSchema_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("edge, corner, pole")
            << QStringList{"-f", "sqrt(x)", "-f", "abs(x)-1", "-f", "1/x"};
        QTest::newRow("poles, jump, step")
            << QStringList{"-f", "tg(x)", "-f", "sgn(x)", "-f", "h(x)"};
        QTest::newRow("many, touch, gap")
            << QStringList{"-f", "sin(1/x)", "-f", "x^2", "-f", "ln(x^2-1)"};
        QTest::newRow("reversed ranges")
            << QStringList{"-f", "x^3-x", "--x", "2:-2", "--y", "1:-1"};
    }

    void againstTheSchema()
    {
        QFETCH(QStringList, args);
        const QString missing = plotwerk::test::SchemaValidatorMissing();
        PLOTWERK_REQUIRE(missing.isEmpty(), "missing: " + missing);
        const RenderRun run = RunRender(args + QStringList{"-o", "-", "--format", "json"});
        QVERIFY(run.Finished);
        QCOMPARE(run.ExitCode, 0);
        QCOMPARE(plotwerk::test::SchemaViolation(run.Out), QString());
    }

    // The format by extension in any case, or by --format; "-o -" writes
    // the same text to standard output.
    void formats()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QStringList plot{"-f", "sin(x)", "--x", "-7:7"};
        const RenderRun file = RunRender(plot + QStringList{"-o", dir.filePath("p.JSON")});
        QCOMPARE(file.ExitCode, 0);
        const QByteArray json = FileBytes(dir.filePath("p.JSON"));
        QCOMPARE(Parsed(json).value("plotwerk").toString(), "points");
        const RenderRun out = RunRender(plot + QStringList{"-o", "-", "--format", "json"});
        QCOMPARE(out.ExitCode, 0);
        QCOMPARE(out.Out, json);
        const RenderRun named =
            RunRender(plot + QStringList{"--format", ".Json", "-o", dir.filePath("p.txt")});
        QCOMPARE(named.ExitCode, 0);
        QCOMPARE(FileBytes(dir.filePath("p.txt")), json);
        // sin has five zeros on -7..7, at multiples of pi.
        const QJsonArray zeros =
            Parsed(json).value("functions").toArray().at(0).toObject().value("zeros").toArray();
        QCOMPARE(zeros.size(), 5);
        for (int k = -2; k <= 2; ++k)
            QVERIFY(Near(zeros.at(k + 2), k * M_PI));
    }

    // A zero's "y" is 0, written as such, where the formula as computed
    // at its x leaves a trace of rounding (sin at the multiples of pi).
    void zerosAtZero_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<int>("count");
        QTest::newRow("sine") << "sin(x)" << 7;
        QTest::newRow("root of two") << "x^2-2" << 2;
        QTest::newRow("cosine") << "cos(x)" << 6;
    }

    void zerosAtZero()
    {
        QFETCH(QString, formula);
        QFETCH(int, count);
        const RenderRun run =
            RunRender({"-f", formula, "--x", "-10:10", "-o", "-", "--format", "json"});
        QCOMPARE(run.ExitCode, 0);
        const QJsonArray zeros =
            Parsed(run.Out).value("functions").toArray().at(0).toObject().value("zeros").toArray();
        QCOMPARE(zeros.size(), count);
        for (const QJsonValue& zero : zeros) {
            QCOMPARE(zero.toObject().value("y").toDouble(), 0.0);
            QVERIFY(zero.toObject().value("visible").toBool());
        }
        // Written as 0, not as a tiny number that reads as 0 in a double.
        const qsizetype from = run.Out.indexOf("\"zeros\": [");
        const QByteArray listed = run.Out.mid(from, run.Out.indexOf(']', from) - from);
        QCOMPARE(listed.count("\"y\": 0, \"low\""), count);
    }

    // Formulas and options with the decimal point under a German locale as
    // under C, with the decimal comma given --decimal-comma, the document in
    // C-locale form all the same.
    void decimalComma()
    {
        const QStringList tail{"-o", "-", "--format", "json"};
        const QStringList point = QStringList{"-f", "0.5*x^2-2", "--x", "-2.5:2.5"} + tail;
        const RenderRun german = RunRender(point, "de_DE.UTF-8");
        QCOMPARE(german.ExitCode, 0);
        QCOMPARE(german.Out, RunRender(point).Out);
        const QStringList comma =
            QStringList{"--decimal-comma", "-f", "0,5*x^2-2", "--x", "-2,5:2,5"} + tail;
        const RenderRun flag = RunRender(comma, "de_DE.UTF-8");
        QCOMPARE(flag.ExitCode, 0);
        QCOMPARE(flag.Out, RunRender(comma).Out);
        QCOMPARE(Parsed(flag.Out).value("x_range"), Parsed(german.Out).value("x_range"));
        const QJsonObject object = Parsed(german.Out);
        QCOMPARE(object.value("x_range").toArray(), (QJsonArray{-2.5, 2.5}));
        QVERIFY(german.Out.contains("\"x_range\": [-2.5, 2.5]"));
        const QJsonArray zeros =
            object.value("functions").toArray().at(0).toObject().value("zeros").toArray();
        QCOMPARE(zeros.size(), 2);
        QVERIFY(Near(zeros.at(0), -2));
        QVERIFY(Near(zeros.at(1), 2));
    }

    void noFormulas()
    {
        const RenderRun run = RunRender({"-f", "", "-o", "-", "--format", "json"});
        QCOMPARE(run.ExitCode, 0);
        const QJsonObject object = Parsed(run.Out);
        QCOMPARE(object.value("functions").toArray().size(), 0);
        QCOMPARE(object.value("intersections").toArray().size(), 0);
        QCOMPARE(object.value("x_range").toArray(), (QJsonArray{-10, 10}));
    }

    void errors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("malformed formula")
            << QStringList{"-f", "x", "-f", "sin(x"} << 1
            << "plotwerk-render: -f/--formula: die 2. Formel „sin(x“ ist fehlerhaft, Zeichen 6: "
               "„)“ fehlt\n  sin(x\n       ^\n";
        QTest::newRow("equal x ends")
            << QStringList{"--x", "1:1"} << 1
            << "plotwerk-render: --x: der Bereich lässt sich nicht untersuchen, Anfang und Ende "
               "sind gleich oder zu weit auseinander\n";
        QTest::newRow("range beyond extended")
            << QStringList{"--x", "-8e4931:8e4931"} << 1
            << "plotwerk-render: --x: der Bereich lässt sich nicht untersuchen, Anfang und Ende "
               "sind gleich oder zu weit auseinander\n";
    }

    void errors()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, message);
        const ExistingFile existing("punkte.json", "{}\n");
        QVERIFY(existing.Written());
        const RenderRun run = RunRender(args + QStringList{"-o", existing.Path()});
        QVERIFY(run.Finished);
        QCOMPARE(run.ExitCode, status);
        QCOMPARE(QString::fromUtf8(run.Err), message);
        QCOMPARE(existing.Bytes(), QByteArray("{}\n"));
        QCOMPARE(existing.Entries(), QStringList{"punkte.json"});
    }
};

QTEST_GUILESS_MAIN(TstRenderPoints)
#include "tst_points.moc"
