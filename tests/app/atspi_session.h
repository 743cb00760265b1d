// The program as a screen reader meets it: a private X server, a private
// D-Bus session bus with the accessibility bus behind it, the program run
// with its accessibility bridge on, and atspi_query.py to read its tree or
// invoke an action from outside. Any test that checks what AT-SPI shows
// builds on this.
#pragma once

#include "x_session.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

namespace plotwerk::test {

class AtspiSession {
public:
    // The tools and packages the session needs, empty when all are there.
    static QString Missing()
    {
        QStringList missing;
        const QString tools = XSession::MissingTools({"Xvfb", "dbus-daemon", kPython});
        if (!tools.isEmpty())
            missing << tools;
        if (!QFile::exists(kBusLauncher))
            missing << kBusLauncher;
        if (!PythonHasAtspi())
            missing << "python3-gi with gir1.2-atspi-2.0";
        return missing.join(", ");
    }

    AtspiSession()
    {
        if (!FX.Running())
            return;
        FEnv = FX.Env();
        const QString bus = FX.WorkPath("session_bus");
        FEnv.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + bus);
        FEnv.remove("NO_AT_BRIDGE");
        FEnv.remove("QT_ACCESSIBILITY");
        FBus = std::make_unique<Child>(
            "dbus-daemon", QStringList{"--session", "--nofork", "--address=unix:path=" + bus},
            FEnv);
        if (!WaitFor([&] { return QFile::exists(bus) || !FBus->Running(); }) || !FBus->Running())
            return;
        FLauncher =
            std::make_unique<Child>(kBusLauncher, QStringList{"--launch-immediately"}, FEnv);
        FReady = FLauncher->Running();
    }

    bool Ready() const { return FReady; }
    const XSession& X() const { return FX; }
    // The environment of programs on this session: display and buses.
    const QProcessEnvironment& Env() const { return FEnv; }

    // Starts a program with Qt's accessibility bridge switched on.
    std::unique_ptr<Child> Start(const QString& program, const QStringList& args = {}) const
    {
        QProcessEnvironment env = FEnv;
        env.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        env.insert("XDG_STATE_HOME", FX.Env().value("XDG_STATE_HOME"));
        return std::make_unique<Child>(program, args, env);
    }

    // Every object of the application's tree, as atspi_query.py describes
    // it (path, role, name, description, and value, minimum and maximum
    // where there is a Value interface). Empty when the program never
    // appeared on the bus.
    QList<QJsonObject> Tree(const QString& application) const
    {
        QList<QJsonObject> objects;
        for (const QString& line : Query({"tree", application}).split('\n', Qt::SkipEmptyParts)) {
            const QJsonObject object = QJsonDocument::fromJson(line.toUtf8()).object();
            if (object.contains("role"))
                objects << object;
        }
        return objects;
    }

    // The first object of that name with that role in the tree.
    static QJsonObject Find(const QList<QJsonObject>& tree, const QString& name,
                            const QString& role = {})
    {
        for (const QJsonObject& object : tree)
            if (object["name"].toString() == name &&
                (role.isEmpty() || object["role"].toString() == role))
                return object;
        return {};
    }

    // Does the named action of the first object called name. True when the
    // call came back within atspi_query.py's bound for a call.
    bool Act(const QString& application, const QString& name, const QString& action) const
    {
        const QJsonObject answer =
            QJsonDocument::fromJson(Query({"act", application, name, action}).toUtf8()).object();
        return answer["returned"].toBool();
    }

    // Replaces the text of the first editable object called name through
    // AT-SPI's EditableText. True when the program took it.
    bool SetText(const QString& application, const QString& name, const QString& text) const
    {
        const QJsonObject answer =
            QJsonDocument::fromJson(Query({"settext", application, name, text}).toUtf8()).object();
        return answer["returned"].toBool();
    }

private:
    static inline const QString kBusLauncher = "/usr/libexec/at-spi-bus-launcher";
    // The system's Python, whose modules python3-gi and the AT-SPI typelib
    // are; a "python3" earlier on the path may be another one.
    static inline const QString kPython = "/usr/bin/python3";

    static bool PythonHasAtspi()
    {
        QProcess p;
        p.start(kPython, {"-c", "import gi; gi.require_version('Atspi', '2.0')"});
        return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit &&
               p.exitCode() == 0;
    }

    QString Query(const QStringList& args) const
    {
        QProcess p;
        p.setProcessEnvironment(FEnv);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(kPython, QStringList{PLOTWERK_ATSPI_QUERY} + args);
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    XSession FX;
    QProcessEnvironment FEnv;
    std::unique_ptr<Child> FBus;
    std::unique_ptr<Child> FLauncher;
    bool FReady = false;
};

} // namespace plotwerk::test
