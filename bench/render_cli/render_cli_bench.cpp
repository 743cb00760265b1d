// plotwerk-render as a process against the same image made in process: a
// full-HD PNG, an A4 PDF and a 600-dpi TIFF of the default plot. For each,
// "Render" is DrawGraph alone, "Whole" adds encoding and writing the file,
// "Process" runs the command (start, parsing, drawing, writing). The target:
// Process/Render at most 2 for the full-HD PNG. "Gnuplot" runs gnuplot
// (when installed) on the same plot and output, and the ratios of the
// processes to gnuplot's are printed at the end (bench/compare-gnuplot.sh
// makes the full table with paired runs).
#include "formula/formula_engine.h"
#include "output/render/render_to_image.h"
#include "output/render/vector_render.h"
#include "render_cli/diagram_extent.h"
#include "output/render/png_encode.h"
#include "render_cli/output_writers.h"
#include "render_cli/render_options.h"
#include "support/process_runs.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

using namespace plotwerk;
using plotwerk::bench::RunProgram;

namespace {

// The folder is made at the first call and shared by the benchmarks here; QTemporaryDir deletes it
// with its contents when the program exits, so no output outlives the run.
QString OutputFolder()
{
    static QTemporaryDir folder;
    return folder.path();
}

// Takes the arguments by value because the program's path has to go in front of them: RunProgram
// starts args[0] and hands the whole list on as argv.
void RunProcess(benchmark::State& state, std::vector<std::string> args)
{
    args.insert(args.begin(), PLOTWERK_RENDER);
    RunProgram(state, std::move(args));
}

// Each call starts a shell and a gnuplot process, so callers ask before their timed loop. A
// missing program gives a nonzero status, hence false.
bool HaveGnuplot() { return std::system("gnuplot -e exit >/dev/null 2>&1") == 0; }

// gnuplot on the default plot: the three terms on -10...10, grid and marks
// every 1, one sample per device column of the output.
void RunGnuplot(benchmark::State& state, int samples, const std::string& terminal,
                const std::string& output)
{
    // Returning before the loop reports the run as an error. Its name then never enters Times(),
    // so Finalize prints no ratio for it.
    if (!HaveGnuplot()) {
        state.SkipWithError("gnuplot is not installed (gnuplot-nox)");
        return;
    }
    // No shell is involved: the script is a single argument, and its quotes are read by gnuplot
    // itself. The output path must therefore hold no single quote.
    RunProgram(state, {"gnuplot", "-e",
                       "set samples " + std::to_string(samples) + "; set terminal " + terminal +
                           "; set output '" + output +
                           "'; set xrange [-10:10]; set yrange [-10:10]; set xtics 1; set ytics 1;"
                           " set grid; set zeroaxis;"
                           " plot (sin(x*pi)*cos(x*pi/2))*3, sqrt(x), abs(x)"});
}

std::string Out(const char* name)
{
    return QDir(OutputFolder()).filePath(QString::fromLatin1(name)).toStdString();
}

const PlotSettings kDefaults{};
const QSize kFullHd(1920, 1080);
// The same size as the text 210x297mm in A4Pdf_Process; change both together, or the in-process
// and process times no longer compare.
const DiagramSizeArg kA4{210, 297, true};
const DiagramSizeArg kDefaultSize{};

void FullHdPng_Render(benchmark::State& state)
{
    // Built once outside the loop, so its construction is not in the time; the process run pays
    // for it at every iteration.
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
    // Names no plot settings, so the comparison with kDefaults holds only while the command starts
    // from the same defaults.
    RunProcess(state, {"--size", "1920x1080px", "-o", Out("process.png")});
}

void FullHdPng_Gnuplot(benchmark::State& state)
{
    RunGnuplot(state, 1920, "pngcairo size 1920,1080", Out("gnuplot.png"));
}

void Svg150_Process(benchmark::State& state)
{
    RunProcess(state, {"--size", "150x100mm", "-o", Out("process.svg")});
}
void Svg150_Gnuplot(benchmark::State& state)
{
    // 150 x 100 mm at 96 dpi: 150 / 25.4 * 96 = 566.9 and 100 / 25.4 * 96 = 378.0.
    RunGnuplot(state, 3000, "svg size 567,378", Out("gnuplot.svg"));
}

void Pdf150_Process(benchmark::State& state)
{
    RunProcess(state, {"--size", "150x100mm", "-o", Out("process150.pdf")});
}
void Pdf150_Gnuplot(benchmark::State& state)
{
    RunGnuplot(state, 3000, "pdfcairo size 15cm,10cm", Out("gnuplot.pdf"));
}

void Start_Process(benchmark::State& state) { RunProcess(state, {"--version"}); }
void Start_Gnuplot(benchmark::State& state)
{
    // Checked here as well, since this run calls RunProgram directly and not through RunGnuplot.
    if (!HaveGnuplot())
        return state.SkipWithError("gnuplot is not installed (gnuplot-nox)");
    RunProgram(state, {"gnuplot", "-e", "exit"});
}

// The console's report, and at the end each "X_Process" against its
// "X_Gnuplot" by real time.
class PeerRatios : public bench::RealTimeReporter {
public:
    // The library calls this after the last benchmark, when Times() is complete.
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto& [name, time] : Times()) {
            const auto cut = name.find("_Process");
            if (cut == std::string::npos)
                continue;
            // 8 is the length of "_Process"; what follows it is kept.
            // "FullHdPng_Process/real_time" has cut = 9, leaves "/real_time" and looks up
            // "FullHdPng_Gnuplot/real_time". Both of a pair thus need the same suffixes, and the
            // same Unit, as the times are divided as they stand. Names without a peer, such as
            // A4Pdf_Process, print nothing.
            const auto peer = Times().find(name.substr(0, cut) + "_Gnuplot" + name.substr(cut + 8));
            if (peer != Times().end() && peer->second > 0)
                std::printf("%s / gnuplot: %.2f×\n", name.substr(0, cut).c_str(),
                            time / peer->second);
        }
    }
};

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
    // Worked out before the loop and so not timed. The 600 here and the dpi given to RenderToImage
    // must stay equal, or the drawing's scale no longer fits the image.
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
    // Without --size the program picks its own default, which kDefaultSize stands for in the two
    // runs above.
    RunProcess(state, {"--dpi", "600", "-o", Out("process.tif")});
}

} // namespace

BENCHMARK(FullHdPng_Render)->Unit(benchmark::kMillisecond);
BENCHMARK(FullHdPng_Whole)->Unit(benchmark::kMillisecond);
// The work happens in a child process, whose CPU time the bench's own clock does not count;
// UseRealTime makes the wall time decide the number of iterations. It also adds "/real_time" to
// the name.
BENCHMARK(FullHdPng_Process)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FullHdPng_Gnuplot)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Svg150_Process)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Svg150_Gnuplot)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Pdf150_Process)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Pdf150_Gnuplot)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Start_Process)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Start_Gnuplot)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(A4Pdf_Render)->Unit(benchmark::kMillisecond);
BENCHMARK(A4Pdf_Whole)->Unit(benchmark::kMillisecond);
BENCHMARK(A4Pdf_Process)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Tiff600_Render)->Unit(benchmark::kMillisecond);
BENCHMARK(Tiff600_Whole)->Unit(benchmark::kMillisecond);
BENCHMARK(Tiff600_Process)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    // Must precede QGuiApplication, which reads the variable as it starts. The programs started by
    // RunProgram inherit it too, through environ.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The renders made in this process draw text, which needs a live GUI application for its
    // fonts.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    PeerRatios reporter;
    // Passing the reporter replaces the default console one; without it the ratios would not be
    // printed.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
