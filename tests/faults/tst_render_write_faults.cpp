// plotwerk-render against a failing disk: every output format, to a file
// and to standard output, under every fault of the table. The old file stays
// byte for byte, one German line names the file and the cause, exit status
// 1, no temporary file is left, and the next run to the same place works.
#include "render_cli/render_process.h"
#include "support/write_faults.h"
#include "output/export/export_rules.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace plotwerk;
using namespace plotwerk::test;

namespace {

// Names without the leading dot (".bmp" becomes "bmp"), because the tests use them both as the
// value of --format and after "keep." in a file name.
QStringList AllExtensions()
{
    QStringList all;
    for (const QString& ext : ImageExtensions())
        all << ext.mid(1);
    return all << "png"
               << "svg"
               << "pdf";
}

// Hidden lets a leftover temporary file with a leading dot show up. System is needed for device
// nodes and named pipes, which Qt otherwise leaves out; without it the device and pipe tests would
// see an empty folder.
QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot |
                                  QDir::System);
}

// Serves both ways: after a failed run the file must equal this text, after a good run it must
// differ.
const QByteArray kOld = "the picture that was there before\n";

} // namespace

// Each row starts the renderer as a process of its own and works in a fresh temporary folder, so
// the folder's listing shows exactly what that run left behind. The write faults reach the child
// through its environment; the device and pipe tests need none, as the target itself refuses the
// data.
class TstRenderWriteFaults : public QObject {
    Q_OBJECT

private slots:
    // When initTestCase fails, Qt Test runs none of the tests, so an absent fault library gives
    // one message with its path.
    void initTestCase() { QVERIFY2(QFile::exists(FaultLibrary()), qPrintable(FaultLibrary())); }

    // Every format meets every fault. The fault travels as its index into WriteFaults(), where
    // toFile looks it up again.
    void toFile_data()
    {
        QTest::addColumn<QString>("ext");
        QTest::addColumn<int>("fault");
        for (const QString& ext : AllExtensions())
            for (int f = 0; f < WriteFaults().size(); ++f)
                QTest::addRow("%s, %s", qPrintable(ext), WriteFaults()[f].Name) << ext << f;
    }

    void toFile()
    {
        QFETCH(QString, ext);
        QFETCH(int, fault);
        const WriteFault what = WriteFaults()[fault];
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("keep." + ext);
        {
            // The block closes the file, which flushes kOld to disk before the renderer starts.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(kOld);
        }
        // No --format here, so the extension of the path is all that tells the renderer the
        // format.
        const QStringList args{"--size", "150x100mm", "-o", path};
        const RenderRun run =
            RunRender(args, QStringLiteral("C.UTF-8"), [&](QProcess&, QProcessEnvironment& env) {
                AddFault(env, what, dir.path());
            });
        // Checked first, since the exit code means nothing for a run that did not end.
        QVERIFY(run.Finished);
        const QString err = QString::fromUtf8(run.Err);
        QCOMPARE(run.ExitCode, 1);
        QVERIFY(run.Out.isEmpty());
        // One newline, and that at the end, proves the message is a single complete line.
        QVERIFY2(err.startsWith("plotwerk-render: -o: Die Datei „" + path +
                                "“ konnte nicht geschrieben werden: ") &&
                     err.contains(what.Cause()) && err.count('\n') == 1 && err.endsWith('\n'),
                 qPrintable(err));
        QCOMPARE(FileBytes(path), kOld);
        QCOMPARE(Entries(dir.path()), QStringList{"keep." + ext});

        // The same arguments without the callback, so no fault is added to this run's environment.
        const RenderRun again = RunRender(args);
        QCOMPARE(again.ExitCode, 0);
        QVERIFY(again.Err.isEmpty());
        // The good file also serves to measure the fault: where Bytes is not zero, the file must
        // be longer than that.
        const QByteArray good = FileBytes(path);
        QVERIFY(good != kOld);
        // The fault must have struck inside the file, not past its end.
        if (what.Bytes)
            QVERIFY2(good.size() > what.Bytes, qPrintable(QString::number(good.size())));
        QCOMPARE(Entries(dir.path()), QStringList{"keep." + ext});
    }

    // Takes only the faults marked OnStandardOutput, so there are fewer rows than in toFile where
    // a fault lacks the mark.
    void toStandardOutput_data()
    {
        QTest::addColumn<QString>("ext");
        QTest::addColumn<int>("fault");
        for (const QString& ext : AllExtensions())
            for (int f = 0; f < WriteFaults().size(); ++f)
                if (WriteFaults()[f].OnStandardOutput)
                    QTest::addRow("%s, %s", qPrintable(ext), WriteFaults()[f].Name) << ext << f;
    }

    // Standard output redirected into a file on the failing disk.
    void toStandardOutput()
    {
        QFETCH(QString, ext);
        QFETCH(int, fault);
        const WriteFault what = WriteFaults()[fault];
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("out");
        // With "-" as target there is no extension to go by, hence --format. The redirected file
        // lies in the folder handed to AddFault.
        const RenderRun run =
            RunRender({"--size", "150x100mm", "--format", ext, "-o", "-"},
                      QStringLiteral("C.UTF-8"), [&](QProcess& process, QProcessEnvironment& env) {
                          AddFault(env, what, dir.path());
                          process.setStandardOutputFile(path);
                      });
        QVERIFY(run.Finished);
        const QString err = QString::fromUtf8(run.Err);
        QCOMPARE(run.ExitCode, 1);
        // The whole text is compared, and standard output stands where toFile expects a file name.
        QCOMPARE(err, "plotwerk-render: -o: Die Standardausgabe konnte nicht geschrieben werden: " +
                          what.Cause() + "\n");
        // The redirection itself creates "out", so that file remains even though the run failed;
        // its content is not checked.
        QCOMPARE(Entries(dir.path()), QStringList{"out"});
    }

    // A device cannot take a file's place: it is written, and its error
    // reported, but it stays the device it was.
    void fullDeviceStaysADevice_data()
    {
        QTest::addColumn<QString>("ext");
        for (const QString& ext : AllExtensions())
            QTest::newRow(qPrintable(ext)) << ext;
    }

    void fullDeviceStaysADevice()
    {
        QFETCH(QString, ext);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // A node of the test's own: a renderer that replaced its target would hit this copy and
        // not the system's device.
        const QString node = dir.filePath("full-device");
        // Making a device node is a privilege of root, which CI has.
        if (::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
            // Under CI a failing mknod is an error, so the test cannot drop out there unnoticed;
            // elsewhere it is skipped.
            if (qEnvironmentVariable("CI") == "true")
                QFAIL("mknod of a copy of /dev/full failed");
            QSKIP("making a device node needs root");
        }
        const RenderRun run = RunRender({"--size", "150x100mm", "--format", ext, "-o", node});
        QCOMPARE(run.ExitCode, 1);
        QVERIFY2(run.Err.contains("full-device") && run.Err.contains(std::strerror(ENOSPC)),
                 run.Err.constData());
        struct stat info { };
        QCOMPARE(::stat(QFile::encodeName(node).constData(), &info), 0);
        // Had a finished file been renamed over the node, a regular file would stand here and the
        // check would fail.
        QVERIFY(S_ISCHR(info.st_mode));
        QCOMPARE(Entries(dir.path()), QStringList{"full-device"});
    }

    // A named pipe nobody reads: an error at once, neither a wait without
    // end nor a file in the pipe's place.
    void pipeWithoutReader_data() { fullDeviceStaysADevice_data(); }

    void pipeWithoutReader()
    {
        QFETCH(QString, ext);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString pipe = dir.filePath("pipe");
        // Unlike mknod for a device, mkfifo needs no root, so this test has no skip.
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const RenderRun run = RunRender({"--size", "40x30mm", "--format", ext, "-o", pipe});
        // Opening a pipe for writing normally blocks until a reader comes. A renderer that waited
        // like that would be caught here.
        QVERIFY(run.Finished);
        QCOMPARE(run.ExitCode, 1);
        // ENXIO is what a non-blocking open for writing reports when nobody reads the pipe.
        QVERIFY2(run.Err.contains("pipe") && run.Err.contains(std::strerror(ENXIO)),
                 run.Err.constData());
        struct stat info { };
        QCOMPARE(::stat(QFile::encodeName(pipe).constData(), &info), 0);
        QVERIFY(S_ISFIFO(info.st_mode));
        QCOMPARE(Entries(dir.path()), QStringList{"pipe"});
    }

    void helpAndVersionIntoFullDevice_data()
    {
        QTest::addColumn<QString>("option");
        QTest::newRow("--help") << "--help";
        QTest::newRow("--version") << "--version";
    }

    void helpAndVersionIntoFullDevice()
    {
        QFETCH(QString, option);
        const RenderRun run = RunRender(
            {option}, QStringLiteral("C.UTF-8"), [](QProcess& process, QProcessEnvironment&) {
                // Every write to /dev/full fails with ENOSPC. A text this short may sit in a
                // buffer until it is flushed, so the error may show only then and must still give
                // exit status 1.
                process.setStandardOutputFile(QStringLiteral("/dev/full"));
            });
        QCOMPARE(run.ExitCode, 1);
        // No "-o:" in this message, as the option was not given.
        QCOMPARE(QString::fromUtf8(run.Err),
                 QStringLiteral(
                     "plotwerk-render: Die Standardausgabe konnte nicht geschrieben werden: ") +
                     QString::fromLocal8Bit(std::strerror(ENOSPC)) + "\n");
    }
};

QTEST_MAIN(TstRenderWriteFaults)
#include "tst_render_write_faults.moc"
