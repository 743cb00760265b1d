// A CUPS server of the test's own: cupsd as a child process with its
// configuration, spool and socket in a temporary folder, so that tests can
// add print queues without touching the system's printing. Its queues are
// stopped: jobs wait in the spool, where the test reads the document the
// program handed over. The server ends with the object.
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QThread>

namespace plotwerk::test {

class PrivateCupsServer {
public:
    ~PrivateCupsServer()
    {
        if (FServer.state() != QProcess::NotRunning) {
            FServer.terminate();
            if (!FServer.waitForFinished(5000))
                FServer.kill();
            FServer.waitForFinished(5000);
        }
    }

    // Starts cupsd; on failure says why in whyNot. Clients of this process
    // (and its children) reach the server through CUPS_SERVER afterwards.
    bool Start(QString& whyNot)
    {
        const QStringList system{QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")};
        const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), system);
        FLpadmin = QStandardPaths::findExecutable(QStringLiteral("lpadmin"), system);
        FCupsdisable = QStandardPaths::findExecutable(QStringLiteral("cupsdisable"), system);
        if (cupsd.isEmpty() || FLpadmin.isEmpty() || FCupsdisable.isEmpty()) {
            whyNot = QStringLiteral(
                "cupsd, lpadmin or cupsdisable is not installed (packages cups-daemon, "
                "cups-client)");
            return false;
        }
        const QDir root(FRoot.path());
        for (const char* folder : {"conf", "spool/tmp", "cache", "state", "log"})
            root.mkpath(QString::fromLatin1(folder));
        FSocket = root.filePath(QStringLiteral("cups.sock"));
        Write(
            root.filePath(QStringLiteral("conf/cupsd.conf")),
            QStringLiteral("Listen %1\nLogLevel warn\nWebInterface No\nBrowsing No\n"
                           "DefaultAuthType None\nPreserveJobFiles Yes\n"
                           "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                           "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n")
                .arg(FSocket));
        Write(root.filePath(QStringLiteral("conf/cups-files.conf")),
              QStringLiteral("ServerRoot %1/conf\nRequestRoot %1/spool\nTempDir %1/spool/tmp\n"
                             "CacheDir %1/cache\nStateDir %1/state\nErrorLog %1/log/error_log\n"
                             "AccessLog %1/log/access_log\nPageLog %1/log/page_log\n"
                             "Sandboxing Relaxed\nFileDevice Yes\n")
                  .arg(root.path()));
        qputenv("CUPS_SERVER", FSocket.toLocal8Bit());
        FServer.setProcessChannelMode(QProcess::MergedChannels);
        FServer.start(cupsd, {"-f", "-c", root.filePath(QStringLiteral("conf/cupsd.conf")), "-s",
                              root.filePath(QStringLiteral("conf/cups-files.conf"))});
        for (int i = 0; i < 100; ++i) {
            if (FServer.state() == QProcess::NotRunning)
                break;
            if (QFile::exists(FSocket) &&
                Run(QStandardPaths::findExecutable(QStringLiteral("lpstat")), {"-r"}))
                return true;
            QThread::msleep(50);
        }
        whyNot = QStringLiteral("the private cupsd did not start: ") +
                 QString::fromLocal8Bit(FServer.readAll()).trimmed();
        return false;
    }

    // A stopped queue with the given PPD, made the server's default.
    bool AddQueue(const QString& name, const QString& ppd)
    {
        return Run(FLpadmin, {"-p", name, "-E", "-v", "file:///dev/null", "-P", ppd}) &&
               Run(FCupsdisable, {name}) && Run(FLpadmin, {"-d", name});
    }

    // A queue that prints at once (not stopped), into a file that cannot
    // be created: the job is accepted and then fails in the backend.
    bool AddFailingQueue(const QString& name, const QString& ppd)
    {
        return Run(FLpadmin,
                   {"-p", name, "-E", "-v", "file:///nonexistent-folder/out.pdf", "-P", ppd}) &&
               Run(FLpadmin, {"-d", name});
    }

    // The queue refuses new jobs (cupsreject).
    bool RejectJobs(const QString& name)
    {
        const QString reject = QStandardPaths::findExecutable(
            QStringLiteral("cupsreject"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        return Run(reject, {name});
    }

    // Ends the scheduler, as a crash or a shutdown would between a
    // printer's setup and the print.
    void Stop()
    {
        FServer.kill();
        FServer.waitForFinished(5000);
    }

    // The document files of all jobs in the spool.
    QStringList SpooledDocuments() const
    {
        QStringList files;
        const QDir spool(QDir(FRoot.path()).filePath(QStringLiteral("spool")));
        for (const QString& name : spool.entryList({"d*"}, QDir::Files, QDir::Name))
            files << spool.filePath(name);
        return files;
    }

private:
    static void Write(const QString& file, const QString& text)
    {
        QFile f(file);
        if (f.open(QIODevice::WriteOnly))
            f.write(text.toUtf8());
    }

    static bool Run(const QString& program, const QStringList& arguments)
    {
        if (program.isEmpty())
            return false;
        QProcess process;
        process.start(program, arguments);
        return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }

    QTemporaryDir FRoot;
    QString FSocket, FLpadmin, FCupsdisable;
    QProcess FServer;
};

} // namespace plotwerk::test
