// plotwerk-render on plot documents, as whole processes: one document to
// PDF, and a hundred documents to PDF in one call (--outdir). The target:
// the hundred in at most 15 times the time of the one, i.e. the program's
// start is paid once per call; the ratio is printed at the end.
#include "document/document_file.h"
#include "support/process_runs.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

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
    bench::RunProgram(state, std::move(args));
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
class Ratio : public bench::RealTimeReporter {
public:
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto one = Times().find("OneDocument_Pdf/real_time");
        const auto hundred = Times().find("HundredDocuments_Pdf/real_time");
        if (one != Times().end() && hundred != Times().end() && one->second > 0)
            std::printf("%d documents / one document: %.2f× (target: at most 15×)\n", kDocuments,
                        hundred->second / one->second);
    }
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
