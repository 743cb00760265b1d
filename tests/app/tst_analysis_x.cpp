// The menu "Analyse" as a user with a screen reader meets it, on a private
// X server: the formula typed through AT-SPI, the panel opened from the
// menu, an entry read from the accessibility tree, the plot's description
// naming the points, and the value table copied to the real X clipboard
// and read back by xclip.
#include "atspi_session.h"

#include <QTest>

using plotwerk::test::AtspiSession;
using plotwerk::test::WaitFor;

class TstAnalysisX : public QObject {
    Q_OBJECT
private slots:
    void panelAndTable();
};

void TstAnalysisX::panelAndTable()
{
    const QString program = qEnvironmentVariable("PLOTWERK_EXECUTABLE");
    QVERIFY2(QFile::exists(program), "PLOTWERK_EXECUTABLE must name the built program");
    const QString missing = AtspiSession::Missing();
    const QString tools = plotwerk::test::XSession::MissingTools({"xclip"});
    QVERIFY2(missing.isEmpty() && tools.isEmpty(), qPrintable(missing + " " + tools));
    AtspiSession session;
    QVERIFY(session.Ready());
    const auto plotwerk = session.Start(program);
    const QString app = "Plotwerk";
    const auto description = [&] {
        return AtspiSession::Find(session.Tree(app), "Diagramm")["description"].toString();
    };
    QVERIFY(WaitFor([&] { return !description().isEmpty(); }, 30000));
    QVERIFY(session.SetText(app, "y= (Funktion 1)", "x^2-4"));
    QVERIFY(session.SetText(app, "y= (Funktion 2)", ""));
    QVERIFY(session.SetText(app, "y= (Funktion 3)", ""));

    QVERIFY(session.Act(app, "Besondere Punkte", "Toggle") ||
            session.Act(app, "Besondere Punkte", "Press"));
    // An entry of the list, read as a screen reader reads it.
    QVERIFY(WaitFor([&] { return !AtspiSession::Find(session.Tree(app), "(2 | 0)").isEmpty(); },
                    30000));
    QVERIFY(!AtspiSession::Find(session.Tree(app), "Nullstellen").isEmpty());
    QVERIFY2(description().contains("Besondere Punkte: y = x^2-4: Nullstellen (-2 | 0), (2 | 0)"),
             qPrintable(description()));

    QVERIFY(session.Act(app, "Wertetabelle...", "Press"));
    QVERIFY(WaitFor([&] { return !AtspiSession::Find(session.Tree(app), "Kopieren").isEmpty(); },
                    30000));
    QVERIFY(session.Act(app, "Kopieren", "Press"));
    const auto clip = [&] {
        QProcess p;
        p.setProcessEnvironment(session.Env());
        p.start("xclip", {"-selection", "clipboard", "-o"});
        p.waitForFinished(10000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    QString text;
    QVERIFY(WaitFor([&] { return (text = clip()).startsWith("x\tf1\n"); }, 30000));
    // -10 to 10 by 1, the window's x range and scale step.
    const QStringList rows = text.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(rows.size(), 22);
    QCOMPARE(rows.at(1), "-10\t96");
    QCOMPARE(rows.at(14), "3\t5");
}

QTEST_GUILESS_MAIN(TstAnalysisX)
#include "tst_analysis_x.moc"
