// Speed of the analysis room against one full-HD frame of the same three
// formulas: all special points of sin(x), x^3-3*x and exp(-x^2) on the
// default range (the panel follows each keystroke, so it should cost about
// a frame), and a value table of 10,000 rows of the three.
#include "analysis/special_points.h"
#include "analysis/value_table.h"
#include "output/render/render_to_image.h"
#include "plot/plot_settings.h"

#include "formula/formula_engine.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

using namespace plotwerk;

namespace {

const std::array<std::string, 3> kTerms{"sin(x)", "x^3-3*x", "exp(-x^2)"};

void BM_SpecialPoints(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(analysis::FindSpecialPoints(kTerms, -10, 10));
}

void BM_ValueTable(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(analysis::MakeValueTable(kTerms, -10, 10, Extended(20) / 9999));
}

void BM_FullHdFrame(benchmark::State& state)
{
    QImage bitmap(1920, 1080, QImage::Format_RGB32);
    TFormulaEngine engine;
    PlotSettings settings;
    settings.Terms = kTerms;
    for (auto _ : state)
        RenderInto(bitmap, settings, engine, 96);
}

} // namespace

BENCHMARK(BM_SpecialPoints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ValueTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullHdFrame)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The frame's texts need the font database of a GUI application; no
    // window opens.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
