// Fuzz target of plotwerk-render's command line: the bytes, split at zero
// bytes, are the arguments. Every run must end in status 0, 1 or 2; with 2
// (a usage error) nothing may be written, neither a file nor standard
// output. The command runs in a scratch folder of its own and arguments
// with a slash are passed over, so that no run reaches beyond it.
#include "render_cli/render_command.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

QTemporaryDir* gScratch = nullptr;

void Quiet(QtMsgType, const QMessageLogContext&, const QString&) { }

std::vector<std::string> Arguments(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> args;
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += char(data[i]);
        }
    }
    if (!current.empty() || size == 0)
        args.push_back(current);
    return args;
}

off_t StandardOutputSize()
{
    struct stat info { };
    return ::fstat(STDOUT_FILENO, &info) == 0 ? info.st_size : -1;
}

// By their bytes: a name the run made up need not be valid in any encoding.
std::vector<std::filesystem::path> ScratchEntries()
{
    std::vector<std::filesystem::path> entries;
    for (const auto& entry : std::filesystem::directory_iterator(gScratch->path().toStdString()))
        entries.push_back(entry.path());
    return entries;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(Quiet);
    static int qtArgc = 1;
    static char* qtArgv[] = {(*argv)[0], nullptr};
    static QGuiApplication app(qtArgc, qtArgv);
    static QTemporaryDir scratch;
    gScratch = &scratch;
    if (!scratch.isValid() || !QDir::setCurrent(scratch.path()))
        std::abort();
    // Standard output is a file of the target's own, emptied before each
    // run, so that what a run wrote there can be measured.
    const int out = ::memfd_create("stdout", 0);
    if (out < 0 || ::dup2(out, STDOUT_FILENO) < 0)
        std::abort();
    ::close(out);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::string> args = Arguments(data, size);
    if (args.size() > 24)
        return -1;
    for (const std::string& arg : args)
        if (arg.find('/') != std::string::npos)
            return -1;
    if (::ftruncate(STDOUT_FILENO, 0) != 0 || ::lseek(STDOUT_FILENO, 0, SEEK_SET) != 0)
        std::abort();

    const int status = plotwerk::RunRenderCommand(args, '.', [] {});
    if (status != 0 && status != 1 && status != 2) {
        std::fprintf(stderr, "exit status %d\n", status);
        std::abort();
    }
    const std::vector<std::filesystem::path> written = ScratchEntries();
    if (status == 2 && (!written.empty() || StandardOutputSize() != 0)) {
        std::fprintf(stderr, "usage error, yet %lld bytes on standard output and %zu files\n",
                     static_cast<long long>(StandardOutputSize()), written.size());
        std::abort();
    }
    for (const std::filesystem::path& entry : written)
        std::filesystem::remove_all(entry);
    return 0;
}
