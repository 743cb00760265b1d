// Running the whole program on a private X server for the end-to-end tests:
// a free display, an Xvfb that dies with the test, the program as a child
// process, the X tools (xdotool, xprop) that drive and inspect it, and the
// recovery files it leaves.
#pragma once

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <memory>
#include <sys/prctl.h>
#include <unistd.h>

namespace plotwerk::test {

// A child process that dies with the test, however the test ends.
struct Child {
    QProcess process;

    Child(const QString& program, const QStringList& args, const QProcessEnvironment& env)
    {
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        process.start(program, args);
        process.waitForStarted(5000);
    }
    ~Child()
    {
        if (process.state() != QProcess::NotRunning) {
            process.terminate();
            if (!process.waitForFinished(3000)) {
                process.kill();
                process.waitForFinished(3000);
            }
        }
    }
    bool Running() const { return process.state() == QProcess::Running; }
};

// Runs a tool to its end and returns what it wrote, trimmed.
inline QString Run(const QString& program, const QStringList& args, const QProcessEnvironment& env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    p.waitForFinished(10000);
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// The recovery files the program keeps in a state folder (its
// XDG_STATE_HOME).
inline QStringList RecoveryFiles(const QString& state)
{
    QStringList files;
    for (const QFileInfo& file :
         QDir(state + "/plotwerk").entryInfoList({"recovery-*.plotwerk"}, QDir::Files))
        files << file.absoluteFilePath();
    return files;
}

inline int FreeDisplay()
{
    for (int n = 90 + int(getpid() % 50); n < 400; ++n)
        if (!QFile::exists(QString("/tmp/.X%1-lock").arg(n)) &&
            !QFile::exists(QString("/tmp/.X11-unix/X%1").arg(n)))
            return n;
    return -1;
}

// Asks again every 50 ms until the answer is true or the time is up.
template <class Condition>
bool WaitFor(Condition condition, int milliseconds = 10000)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

// A private X server with no window manager, 1280 x 1024 at 24 bits.
class XSession {
public:
    XSession()
    {
        const int number = FreeDisplay();
        if (number < 0)
            return;
        FDisplay = QString(":%1").arg(number);
        FEnv = QProcessEnvironment::systemEnvironment();
        FEnv.insert("DISPLAY", FDisplay);
        FEnv.insert("QT_QPA_PLATFORM", "xcb");
        FEnv.insert("XDG_RUNTIME_DIR", FWork.path());
        FEnv.insert("XDG_CONFIG_HOME", FWork.filePath("config"));
        // Under AddressSanitizer: the X keyboard library reads strings past
        // their end inside libc's strndup, which is not the program's fault.
        if (FEnv.contains("ASAN_OPTIONS"))
            FEnv.insert("ASAN_OPTIONS",
                        FEnv.value("ASAN_OPTIONS")
                            .replace("strict_string_checks=1", "strict_string_checks=0"));
        FServer = std::make_unique<Child>(
            "Xvfb",
            QStringList{FDisplay, "-noreset", "-nolisten", "tcp", "-screen", "0", "1280x1024x24"},
            FEnv);
        const QString socket = QString("/tmp/.X11-unix/X%1").arg(number);
        WaitFor([&] { return QFile::exists(socket) || !FServer->Running(); });
    }

    // The tools the tests need that are missing, empty when all are there.
    static QString MissingTools(const QStringList& tools)
    {
        QStringList missing;
        for (const QString& tool : tools)
            if (QStandardPaths::findExecutable(tool).isEmpty())
                missing.append(tool);
        return missing.join(", ");
    }

    bool Running() const { return FServer && FServer->Running(); }
    QString Display() const { return FDisplay; }
    QString WorkPath(const QString& file) const { return FWork.filePath(file); }
    // The environment programs on this server run with. Each call names a
    // state folder of its own: a program ended by a signal at the end of
    // its test leaves its recovery file behind, which the next program
    // started must not offer. Settings (recent files) stay in the session.
    QProcessEnvironment Env() const
    {
        QProcessEnvironment env = FEnv;
        env.insert("XDG_STATE_HOME", FWork.filePath(QString("state%1").arg(++FStarts)));
        return env;
    }

    QString Tool(const QString& program, const QStringList& args) const
    {
        return Run(program, args, FEnv);
    }

    // The first visible window whose name matches the pattern (a regular
    // expression, as xdotool takes it), waiting for it to appear.
    QString WaitForWindow(const QString& pattern, int milliseconds = 10000) const
    {
        QString window;
        WaitFor(
            [&] {
                window = Tool("xdotool", {"search", "--onlyvisible", "--name", pattern})
                             .section('\n', 0, 0);
                return !window.isEmpty();
            },
            milliseconds);
        return window;
    }

    // The visible windows of a window class.
    QStringList Windows(const QString& windowClass) const
    {
        return Tool("xdotool", {"search", "--onlyvisible", "--class", windowClass})
            .split('\n', Qt::SkipEmptyParts);
    }

    // One property of a window as xprop prints it ("NAME(TYPE) = value").
    QString Property(const QString& window, const QString& name) const
    {
        return Tool("xprop", {"-id", window, name});
    }

    // The window's _NET_WM_NAME, without the quotes.
    QString Title(const QString& window) const
    {
        const QString line = Property(window, "_NET_WM_NAME");
        const qsizetype open = line.indexOf('"');
        if (open < 0 || !line.endsWith('"'))
            return {};
        return line.mid(open + 1, line.size() - open - 2);
    }

private:
    QTemporaryDir FWork;
    QString FDisplay;
    QProcessEnvironment FEnv;
    mutable int FStarts = 0;
    std::unique_ptr<Child> FServer;
};

} // namespace plotwerk::test
