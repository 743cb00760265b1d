// plotwerk-render on plot documents, as whole processes: one document to
// PDF, and a hundred documents to PDF in one call (--outdir). The target:
// the hundred in at most 15 times the time of the one, i.e. the program's
// start is paid once per call; the ratio is printed at the end.
#include "document/document_file.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

extern char** environ;

using namespace plotwerk;

namespace {

constexpr int kDocuments = 100;

QTemporaryDir& Folder()
{
    static QTemporaryDir folder;
    return folder;
}

// The hundred documents: the default plot over ranges that differ, so that
// no two drawings are alike.
std::vector<std::string> Documents()
{
    static std::vector<std::string> paths = [] {
        std::vector<std::string> made;
        for (int i = 0; i < kDocuments; ++i) {
            PlotDocument document;
            document.Plot.MinX = -5 - i % 10;
            document.Plot.MaxX = 5 + i / 10;
            document.AutoSize = false;
            made.push_back(Folder()
                               .filePath(QString("blatt%1.plotwerk").arg(i, 3, 10, QChar('0')))
                               .toStdString());
            SaveDocumentFile(made.back(), document);
        }
        return made;
    }();
    return paths;
}

void RunRender(benchmark::State& state, std::vector<std::string> args)
{
    args.insert(args.begin(), PLOTWERK_RENDER);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
            return state.SkipWithError("plotwerk-render does not start");
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return state.SkipWithError("plotwerk-render failed");
    }
}

void OneDocument_Pdf(benchmark::State& state)
{
    RunRender(state, {Documents().front(), "-o", Folder().filePath("eins.pdf").toStdString()});
}

void HundredDocuments_Pdf(benchmark::State& state)
{
    std::vector<std::string> args{"--outdir", Folder().filePath("hundert").toStdString(),
                                  "--format", "pdf"};
    for (const std::string& path : Documents())
        args.push_back(path);
    RunRender(state, args);
}

// The console's report, and at the end the hundred against the one.
class Ratio : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!run.error_occurred)
                FTimes[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto one = FTimes.find("OneDocument_Pdf/real_time");
        const auto hundred = FTimes.find("HundredDocuments_Pdf/real_time");
        if (one != FTimes.end() && hundred != FTimes.end() && one->second > 0)
            std::printf("%d documents / one document: %.2f× (target: at most 15×)\n", kDocuments,
                        hundred->second / one->second);
    }

private:
    std::map<std::string, double> FTimes;
};

} // namespace

BENCHMARK(OneDocument_Pdf)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(HundredDocuments_Pdf)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Documents();
    Ratio reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
