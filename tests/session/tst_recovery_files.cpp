// Recovery files: one per running program, never offered while that program
// runs, offered once it ended without cleaning up (here a child process
// that writes its file and dies at once), kept for the next start when it
// could not be restored, and written within the delay after the last change.
#include "session/recovery_files.h"
#include "session/recovery_writer.h"

#include "document/document_file.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

using namespace plotwerk;

namespace {

PlotDocument Document(const std::string& term)
{
    PlotDocument d;
    d.Plot.Terms[0] = term;
    return d;
}

std::optional<PlotDocument> Read(const QString& path)
{
    return ReadDocumentFile(QFile::encodeName(path).toStdString()).Document;
}

// A program that writes its recovery file and is gone without removing it
// or its lock, as after a kill.
void LeaveFileBehind(const QString& folder, const std::string& term)
{
    const pid_t child = fork();
    if (child == 0) {
        auto* files = new RecoveryFiles(folder);
        files->Write(Document(term));
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
}

} // namespace

class TstRecoveryFiles : public QObject {
    Q_OBJECT
private slots:
    void runningProgramsKeepSeparateFiles();
    void leftOverFileIsOfferedOnce();
    void newestLeftOverFirst();
    void keptFileIsOfferedAgain();
    void keptMessage_data();
    void keptMessage();
    void locksWithoutFilesAreSweptAway();
    void writerFollowsTheChanges();
    void folderFromTheEnvironment();
};

void TstRecoveryFiles::runningProgramsKeepSeparateFiles()
{
    QTemporaryDir dir;
    RecoveryFiles first(dir.path());
    RecoveryFiles second(dir.path());
    QVERIFY(first.OwnFile() != second.OwnFile());
    first.Write(Document("1"));
    second.Write(Document("2"));
    QCOMPARE(Read(first.OwnFile()), Document("1"));
    QCOMPARE(Read(second.OwnFile()), Document("2"));
    // Neither offers the other's file while both run.
    QCOMPARE(first.TakeLeftOver(), std::nullopt);
    QCOMPARE(second.TakeLeftOver(), std::nullopt);
    first.Remove();
    QVERIFY(!QFile::exists(first.OwnFile()));
    QVERIFY(QFile::exists(second.OwnFile()));
}

void TstRecoveryFiles::leftOverFileIsOfferedOnce()
{
    QTemporaryDir dir;
    LeaveFileBehind(dir.path(), "sin(x)");
    RecoveryFiles next(dir.path());
    const std::optional<QString> left = next.TakeLeftOver();
    QVERIFY(left);
    QCOMPARE(Read(*left), Document("sin(x)"));
    // A second program starting meanwhile does not offer it as well.
    RecoveryFiles other(dir.path());
    QCOMPARE(other.TakeLeftOver(), std::nullopt);
    next.DiscardTaken();
    QVERIFY(!QFile::exists(*left));
    QCOMPARE(next.TakeLeftOver(), std::nullopt);
    QCOMPARE(RecoveryFiles(dir.path()).TakeLeftOver(), std::nullopt);
    // Nothing of it is left in the folder, not even its lock.
    QVERIFY(!QFile::exists(*left + ".lock"));
}

void TstRecoveryFiles::locksWithoutFilesAreSweptAway()
{
    QTemporaryDir dir;
    // Killed before its first change: a lock and no file.
    const pid_t child = fork();
    if (child == 0) {
        new RecoveryFiles(dir.path());
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    RecoveryFiles running(dir.path());
    // Only this program's own lock stays.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
             QStringList{QFileInfo(running.OwnFile()).fileName() + ".lock"});
    // A running program's lock is never swept.
    RecoveryFiles another(dir.path());
    QVERIFY(QFile::exists(running.OwnFile() + ".lock"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

void TstRecoveryFiles::newestLeftOverFirst()
{
    QTemporaryDir dir;
    LeaveFileBehind(dir.path(), "alt");
    // File times have a resolution of their own; the second file is newer.
    QTest::qWait(1100);
    LeaveFileBehind(dir.path(), "neu");
    RecoveryFiles next(dir.path());
    const auto newest = next.TakeLeftOver();
    QVERIFY(newest);
    QCOMPARE(Read(*newest), Document("neu"));
    next.DiscardTaken();
    // The older one stays for the next start.
    RecoveryFiles later(dir.path());
    const auto older = later.TakeLeftOver();
    QVERIFY(older);
    QCOMPARE(Read(*older), Document("alt"));
}

void TstRecoveryFiles::keptFileIsOfferedAgain()
{
    QTemporaryDir dir;
    LeaveFileBehind(dir.path(), "cos(x)");
    RecoveryFiles first(dir.path());
    const std::optional<QString> left = first.TakeLeftOver();
    QVERIFY(left);
    RecoveryFiles other(dir.path());
    QCOMPARE(other.TakeLeftOver(), std::nullopt);
    // Kept: the file stays as it was, free for the next start even while
    // this program runs on.
    first.KeepTaken();
    QCOMPARE(Read(*left), Document("cos(x)"));
    QVERIFY(!QFile::exists(*left + ".lock"));
    QCOMPARE(other.TakeLeftOver(), left);
    other.DiscardTaken();
    QVERIFY(!QFile::exists(*left));
}

void TstRecoveryFiles::keptMessage_data()
{
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("message");
    const QString kept = "Die Sicherung bleibt unter „/z/recovery-7-1.plotwerk“ erhalten.";
    QTest::newRow("reason") << "Die Datei „a“ kann nicht geöffnet werden: Zeile 3, kaputt"
                            << "Die Datei „a“ kann nicht geöffnet werden: Zeile 3, kaputt. " + kept;
    QTest::newRow("reason with its full stop") << "Nicht lesbar."
                                               << "Nicht lesbar. " + kept;
    QTest::newRow("no reason") << "" << kept;
}

void TstRecoveryFiles::keptMessage()
{
    QFETCH(QString, error);
    QFETCH(QString, message);
    QCOMPARE(KeptRecoveryMessage(error, "/z/recovery-7-1.plotwerk"), message);
}

void TstRecoveryFiles::writerFollowsTheChanges()
{
    QTemporaryDir dir;
    RecoveryFiles files(dir.path());
    PlotDocument current = Document("x");
    RecoveryWriter writer(files, [&] { return current; });
    writer.DocumentChanged(true);
    current = Document("x^2");
    writer.DocumentChanged(true);
    QVERIFY(writer.Pending());
    QVERIFY(!QFile::exists(files.OwnFile()));
    // Within two seconds of the last change the file holds the plot.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(files.OwnFile()), 2000);
    QCOMPARE(Read(files.OwnFile()), Document("x^2"));
    // Back at the saved state (or saved): the file goes at once.
    writer.DocumentChanged(false);
    QVERIFY(!QFile::exists(files.OwnFile()));
    QVERIFY(!writer.Pending());
}

void TstRecoveryFiles::folderFromTheEnvironment()
{
    const QByteArray old = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", "/var/tmp/zustand");
    QCOMPARE(DefaultRecoveryFolder(), QString("/var/tmp/zustand/plotwerk"));
    // A relative value is to be ignored, as the base directory rules say.
    qputenv("XDG_STATE_HOME", "relativ");
    QCOMPARE(DefaultRecoveryFolder(), QDir::homePath() + "/.local/state/plotwerk");
    qunsetenv("XDG_STATE_HOME");
    QCOMPARE(DefaultRecoveryFolder(), QDir::homePath() + "/.local/state/plotwerk");
    if (!old.isNull())
        qputenv("XDG_STATE_HOME", old);
}

QTEST_GUILESS_MAIN(TstRecoveryFiles)
#include "tst_recovery_files.moc"
