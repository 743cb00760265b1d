// plotwerk-render as a process against the same image made in process: a
// full-HD PNG, an A4 PDF and a 600-dpi TIFF of the default plot. For each,
// "Render" is DrawGraph alone, "Whole" adds encoding and writing the file,
// "Process" runs the command (start, parsing, drawing, writing). The target:
// Process/Render at most 2 for the full-HD PNG.
#include "formula/formula_engine.h"
#include "output/render/render_to_image.h"
#include "output/render/vector_render.h"
#include "render_cli/diagram_extent.h"
#include "output/render/png_encode.h"
#include "render_cli/output_writers.h"
#include "render_cli/render_options.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

using namespace plotwerk;

namespace {

QString OutputFolder()
{
    static QTemporaryDir folder;
    return folder.path();
}

// The command as a script runs it; its output goes to a file, its
// messages to the bench's standard error.
void RunProcess(benchmark::State& state, std::vector<std::string> args)
{
    args.insert(args.begin(), PLOTWERK_RENDER);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, PLOTWERK_RENDER, nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("plotwerk-render does not start");
            return;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("plotwerk-render failed");
            return;
        }
    }
}

std::string Out(const char* name)
{
    return QDir(OutputFolder()).filePath(QString::fromLatin1(name)).toStdString();
}

const PlotSettings kDefaults{};
const QSize kFullHd(1920, 1080);
const DiagramSizeArg kA4{210, 297, true};
const DiagramSizeArg kDefaultSize{};

void FullHdPng_Render(benchmark::State& state)
{
    TFormulaEngine engine;
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderToImage(kDefaults, engine, kFullHd, 96));
}
void FullHdPng_Whole(benchmark::State& state)
{
    TFormulaEngine engine;
    for (auto _ : state)
        WriteBytes(EncodePng(RenderToImage(kDefaults, engine, kFullHd, 96)), Out("inproc.png"));
}
void FullHdPng_Process(benchmark::State& state)
{
    RunProcess(state, {"--size", "1920x1080px", "-o", Out("process.png")});
}

void A4Pdf_Render(benchmark::State& state)
{
    TFormulaEngine engine;
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderPdf(kDefaults, engine, VectorDots(kA4)));
}
void A4Pdf_Whole(benchmark::State& state)
{
    TFormulaEngine engine;
    for (auto _ : state)
        WriteBytes(RenderPdf(kDefaults, engine, VectorDots(kA4)), Out("inproc.pdf"));
}
void A4Pdf_Process(benchmark::State& state)
{
    RunProcess(state, {"--size", "210x297mm", "-o", Out("process.pdf")});
}

void Tiff600_Render(benchmark::State& state)
{
    TFormulaEngine engine;
    const QSize pixels = RasterPixels(kDefaultSize, 600);
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderToImage(kDefaults, engine, pixels, 600));
}
void Tiff600_Whole(benchmark::State& state)
{
    TFormulaEngine engine;
    const QSize pixels = RasterPixels(kDefaultSize, 600);
    for (auto _ : state)
        WriteDibFile(RenderToImage(kDefaults, engine, pixels, 600), 13, Out("inproc.tif"));
}
void Tiff600_Process(benchmark::State& state)
{
    RunProcess(state, {"--dpi", "600", "-o", Out("process.tif")});
}

} // namespace

BENCHMARK(FullHdPng_Render)->Unit(benchmark::kMillisecond);
BENCHMARK(FullHdPng_Whole)->Unit(benchmark::kMillisecond);
BENCHMARK(FullHdPng_Process)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(A4Pdf_Render)->Unit(benchmark::kMillisecond);
BENCHMARK(A4Pdf_Whole)->Unit(benchmark::kMillisecond);
BENCHMARK(A4Pdf_Process)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Tiff600_Render)->Unit(benchmark::kMillisecond);
BENCHMARK(Tiff600_Whole)->Unit(benchmark::kMillisecond);
BENCHMARK(Tiff600_Process)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
