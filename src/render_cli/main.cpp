// plotwerk-render: the window's plot from the command line. Runs without a
// display: the offscreen platform serves unless the user names another.
// Numbers on the command line take '.' whatever the locale, so that a
// script means the same on every machine; --decimal-comma asks for ','.
#include "render_cli/render_command.h"

#include <QGuiApplication>

#include <cstdio>

#include <optional>
#include <string>
#include <vector>

namespace {

// The command's only words on standard error are its own one-line
// messages; the toolkit's notes (a missing runtime folder and the like)
// would bury them.
void QuietToolkit(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg)
        std::fprintf(stderr, "plotwerk-render: %s\n", qPrintable(message));
}

} // namespace

int main(int argc, char* argv[])
{
    // The arguments are read before the toolkit sees them: it would take
    // some ("-display", "-platform", …) for itself.
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietToolkit);
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    std::optional<QGuiApplication> app;
    return plotwerk::RunRenderCommand(args, '.', [&] { app.emplace(toolkitArgc, toolkitArgv); });
}
