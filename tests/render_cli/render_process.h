// Running the built plotwerk-render as a child process the way a user's
// script does: no display, no QT_QPA_PLATFORM, the locale set per case.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <sys/prctl.h>

struct RenderRun {
    int ExitCode = -1;
    bool Finished = false;
    QByteArray Out;
    QByteArray Err;
};

// The program under test: the one built beside the tests, or another build
// of it named by PLOTWERK_RENDER_UNDER_TEST (the arm64 build, say).
inline QString RenderProgram()
{
    const QString other = qEnvironmentVariable("PLOTWERK_RENDER_UNDER_TEST");
    return other.isEmpty() ? qEnvironmentVariable("PLOTWERK_RENDER") : other;
}

// Starts plotwerk-render, under PLOTWERK_RENDER_EMULATOR if that is set (a
// program and its options, separated by spaces).
inline void StartRender(QProcess& process, const QStringList& args)
{
    QStringList command =
        qEnvironmentVariable("PLOTWERK_RENDER_EMULATOR").split(u' ', Qt::SkipEmptyParts);
    command << RenderProgram() << args;
    process.start(command.takeFirst(), command);
}

// prepare may change the child's environment and channels before it starts.
using PrepareRun = std::function<void(QProcess&, QProcessEnvironment&)>;

// The locale of runs that name none: the test's own (CTest runs the
// document and option tests under C.UTF-8 and once more under
// de_DE.UTF-8), else C.UTF-8.
inline QString TestLocale()
{
    const QString own = qEnvironmentVariable("LC_ALL");
    return own.isEmpty() ? QStringLiteral("C.UTF-8") : own;
}

inline RenderRun RunRender(const QStringList& args, const QString& locale = TestLocale(),
                           const PrepareRun& prepare = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANG", "LANGUAGE", "LC_NUMERIC"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("LC_ALL"), locale);
    QProcess process;
    if (prepare)
        prepare(process, env);
    process.setProcessEnvironment(env);
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    StartRender(process, args);
    RenderRun run;
    run.Finished = process.waitForFinished(120000);
    run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Out = process.readAllStandardOutput();
    run.Err = process.readAllStandardError();
    return run;
}

inline QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A file that stands alone in a folder of its own before a run: a refused
// run must leave it as it was and write nothing beside it.
class ExistingFile {
public:
    ExistingFile(const QString& name, const QByteArray& contents) : FName(name)
    {
        QFile file(Path());
        FWritten = FDir.isValid() && file.open(QIODevice::WriteOnly) &&
                   file.write(contents) == contents.size();
    }

    bool Written() const { return FWritten; }
    QString Path() const { return FDir.filePath(FName); }
    QByteArray Bytes() const { return FileBytes(Path()); }
    // Every entry of the folder now, hidden ones too.
    QStringList Entries() const
    {
        return QDir(FDir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private:
    QTemporaryDir FDir;
    QString FName;
    bool FWritten = false;
};
