// The program's session on a real X server: a plot changed and then killed
// with SIGKILL is offered at the next start and recovered (or discarded), a
// left-over file the program refuses is kept and offered again, and a
// document opens through the menu entry's Exec line as a file
// manager runs it on a double click.
#include "x_session.h"

#include "document/document_file.h"

#include <QDir>
#include <QImage>
#include <QTest>

#include <csignal>

using plotwerk::test::Child;
using plotwerk::test::RecoveryFiles;
using plotwerk::test::WaitFor;
using plotwerk::test::XSession;

namespace {

QString Program() { return qEnvironmentVariable("PLOTWERK_EXECUTABLE"); }

std::string FirstTerm(const QString& file)
{
    const auto read = plotwerk::ReadDocumentFile(QFile::encodeName(file).toStdString());
    return read.Document ? read.Document->Plot.Terms[0] : std::string("(unreadable)");
}

// The one recovery file whose first formula is `term`, other than `old`,
// waiting for it.
QString WaitForRecoveryFile(const QString& state, const std::string& term, const QString& old = {})
{
    QString found;
    WaitFor(
        [&] {
            const QStringList files = RecoveryFiles(state);
            found = files.size() == 1 && files[0] != old && FirstTerm(files[0]) == term ? files[0]
                                                                                        : QString();
            return !found.isEmpty();
        },
        20000);
    return found;
}

} // namespace

class TstSessionX : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void recoveryAfterKill();
    void refusedRecoveryIsKept();
    void desktopEntryOpensADocument();

private:
    std::unique_ptr<XSession> FX;
};

void TstSessionX::initTestCase()
{
    QVERIFY2(QFile::exists(Program()), "PLOTWERK_EXECUTABLE must name the built program");
    const QString missing = XSession::MissingTools({"Xvfb", "xdotool"});
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    FX = std::make_unique<XSession>();
    QVERIFY2(FX->Running(), "Xvfb did not start");
}

void TstSessionX::recoveryAfterKill()
{
    QProcessEnvironment env = FX->Env();
    const QString state = FX->WorkPath("kill-state");
    env.insert("XDG_STATE_HOME", state);

    // A changed formula, typed with real keys into the first field.
    auto first = std::make_unique<Child>(Program(), QStringList{}, env);
    const QString window = FX->WaitForWindow("Vantlo Plotwerk", 20000);
    QVERIFY2(!window.isEmpty(), "the main window did not appear");
    FX->Tool("xdotool", {"windowfocus", "--sync", window});
    QVERIFY(WaitFor([&] { return FX->Tool("xdotool", {"getwindowfocus"}) == window; }));
    FX->Tool("xdotool", {"key", "ctrl+a"});
    FX->Tool("xdotool", {"type", "--delay", "50", "x/4"});
    const QString left = WaitForRecoveryFile(state, "x/4");
    QVERIFY2(!left.isEmpty(), "the changed plot was not written for recovery");

    ::kill(pid_t(first->process.processId()), SIGKILL);
    QVERIFY(first->process.waitForFinished(10000));
    QCOMPARE(first->process.exitStatus(), QProcess::CrashExit);
    QVERIFY(QFile::exists(left));

    // The next start asks; "Wiederherstellen" is the default button.
    auto second = std::make_unique<Child>(Program(), QStringList{}, env);
    QString question = FX->WaitForWindow("^Plotwerk$", 20000);
    QVERIFY2(!question.isEmpty(), "no question about the plot left over");
    FX->Tool("xdotool", {"windowfocus", "--sync", question});
    FX->Tool("xdotool", {"key", "Return"});
    // Recovered, the plot is unsaved again: the new window writes it to a
    // file of its own, and the old file is gone.
    const QString recovered = WaitForRecoveryFile(state, "x/4", left);
    QVERIFY2(!recovered.isEmpty(), "the recovered plot is not the one killed");
    QVERIFY(!QFile::exists(left));

    // Killed again, and this time discarded (Escape is "Verwerfen").
    ::kill(pid_t(second->process.processId()), SIGKILL);
    QVERIFY(second->process.waitForFinished(10000));
    Child third(Program(), {}, env);
    question = FX->WaitForWindow("^Plotwerk$", 20000);
    QVERIFY2(!question.isEmpty(), "no question about the plot left over");
    FX->Tool("xdotool", {"windowfocus", "--sync", question});
    FX->Tool("xdotool", {"key", "Escape"});
    QVERIFY2(WaitFor([&] { return RecoveryFiles(state).isEmpty(); }),
             "the discarded plot is still there");
    QCOMPARE(FX->Title(FX->WaitForWindow("Vantlo Plotwerk")), QString("Vantlo Plotwerk 1.0"));
    QVERIFY(third.Running());
}

void TstSessionX::refusedRecoveryIsKept()
{
    // A plot left over by a newer version of the program.
    QProcessEnvironment env = FX->Env();
    const QString state = FX->WorkPath("refused-state");
    env.insert("XDG_STATE_HOME", state);
    QVERIFY(QDir().mkpath(state + "/plotwerk"));
    const QString left = state + "/plotwerk/recovery-1-1.plotwerk";
    plotwerk::PlotDocument document;
    document.Plot.Terms[0] = "x/4";
    QByteArray newer = QByteArray::fromStdString(plotwerk::DocumentText(document));
    newer.replace("\"version\": 1", "\"version\": 2");
    {
        QFile file(left);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(newer);
    }

    // "Wiederherstellen" (Return) is refused: the error box follows the
    // question, and the file stays as it was.
    Child first(Program(), {}, env);
    const QString question = FX->WaitForWindow("^Plotwerk$", 20000);
    QVERIFY2(!question.isEmpty(), "no question about the plot left over");
    FX->Tool("xdotool", {"windowfocus", "--sync", question});
    FX->Tool("xdotool", {"key", "Return"});
    QString box;
    QVERIFY2(WaitFor(
                 [&] {
                     box = FX->WaitForWindow("^Plotwerk$", 1000);
                     return !box.isEmpty() && box != question;
                 },
                 20000),
             "no message about the refused file");
    QCOMPARE(RecoveryFiles(state), QStringList{left});
    {
        QFile file(left);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), newer);
    }
    FX->Tool("xdotool", {"windowfocus", "--sync", box});
    FX->Tool("xdotool", {"key", "Return"});
    QVERIFY(!FX->WaitForWindow("^Vantlo Plotwerk 1.0$", 20000).isEmpty());

    // The next start offers it again, even while the first one runs;
    // "Verwerfen" (Escape) removes it.
    Child second(Program(), {}, env);
    const QString again = FX->WaitForWindow("^Plotwerk$", 20000);
    QVERIFY2(!again.isEmpty(), "the kept file was not offered again");
    FX->Tool("xdotool", {"windowfocus", "--sync", again});
    FX->Tool("xdotool", {"key", "Escape"});
    QVERIFY2(WaitFor([&] { return RecoveryFiles(state).isEmpty(); }),
             "the discarded file is still there");
    QVERIFY(first.Running());
    QVERIFY(second.Running());
}

void TstSessionX::desktopEntryOpensADocument()
{
    QFile entry(PLOTWERK_DESKTOP_FILE);
    QVERIFY(entry.open(QIODevice::ReadOnly));
    QString exec;
    for (const QString& line : QString::fromUtf8(entry.readAll()).split('\n'))
        if (line.startsWith("Exec="))
            exec = line.mid(5);
    QStringList args = exec.split(' ', Qt::SkipEmptyParts);
    QVERIFY2(args.size() == 2 && args[1] == "%f", qPrintable(exec));
    QCOMPARE(args[0], QString("plotwerk"));

    // The file manager hands the path on as one argument, blank and all.
    const QString file = FX->WorkPath("Mein Diagramm.plotwerk");
    plotwerk::PlotDocument document;
    document.Plot.Terms = {"x^3", "-x", "1/x"};
    plotwerk::SaveDocumentFile(QFile::encodeName(file).toStdString(), document);
    args[1] = file;
    Child program(Program(), args.mid(1), FX->Env());
    const QString window = FX->WaitForWindow("Mein Diagramm", 20000);
    QVERIFY2(!window.isEmpty(), "the document's window did not appear");
    QCOMPARE(FX->Title(window), QString("Mein Diagramm.plotwerk – Vantlo Plotwerk 1.0"));
}

QTEST_GUILESS_MAIN(TstSessionX)
#include "tst_session_x.moc"
