// Running the built plotwerk-render as a child process the way a user's
// script does: no display, no QT_QPA_PLATFORM, the locale set per case.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <csignal>
#include <functional>
#include <sys/prctl.h>

struct RenderRun {
    int ExitCode = -1;
    bool Finished = false;
    QByteArray Out;
    QByteArray Err;
};

inline QString RenderProgram() { return qEnvironmentVariable("PLOTWERK_RENDER"); }

// prepare may change the child's environment and channels before it starts.
using PrepareRun = std::function<void(QProcess&, QProcessEnvironment&)>;

inline RenderRun RunRender(const QStringList& args,
                           const QString& locale = QStringLiteral("C.UTF-8"),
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
    process.start(RenderProgram(), args);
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
