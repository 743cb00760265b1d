// What the main window adds to the renderer: one term edit's handler, from
// its entry until the bitmap is on the paint box, beside DrawGraph alone on
// a bitmap of the same size with the same settings, and "Diagramm kopieren".
// Run offscreen at 96 dpi.
#include "app/main_form.h"
#include "app/plotwerk_application.h"
#include "output/render/png_encode.h"
#include "output/render/render_to_image.h"
#include "output/render/vector_render.h"

#include <QApplication>
#include <QClipboard>

#include <benchmark/benchmark.h>

namespace {

const QSize kPlot(1900, 950); // a maximised window's plot

void BM_RendererAlone(benchmark::State& state)
{
    QImage bitmap(kPlot, QImage::Format_RGB32);
    const plotwerk::PlotSettings settings;
    plotwerk::TFormulaEngine engine;
    for (auto _ : state) {
        plotwerk::RenderInto(bitmap, settings, engine, 96);
        benchmark::DoNotOptimize(bitmap.constBits());
    }
}
BENCHMARK(BM_RendererAlone)->Unit(benchmark::kMillisecond);

// A shown main window whose paint box has the plot's size.
bool ShowMaximised(plotwerk::TMainForm& form)
{
    form.show();
    form.resize(form.size() - form.ScrollBox1->size() + kPlot + QSize(5, 5));
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    return form.PaintBox1->size() == kPlot;
}

void BM_KeystrokeToFrame(benchmark::State& state)
{
    plotwerk::TMainForm form;
    if (!ShowMaximised(form)) {
        state.SkipWithError("the paint box did not reach the plot size");
        return;
    }
    for (auto _ : state) {
        form.Edit1Change();
        benchmark::DoNotOptimize(form.CopyCount());
    }
}
BENCHMARK(BM_KeystrokeToFrame)->Unit(benchmark::kMillisecond);

// The part of a keystroke that is not rendering: a repaint by the toolkit
// with nothing changed, which only copies the bitmap onto the window.
void BM_CopyToWindow(benchmark::State& state)
{
    plotwerk::TMainForm form;
    if (!ShowMaximised(form)) {
        state.SkipWithError("the paint box did not reach the plot size");
        return;
    }
    for (auto _ : state) {
        form.PaintBox1->repaint();
        benchmark::DoNotOptimize(form.CopyCount());
    }
}
BENCHMARK(BM_CopyToWindow)->Unit(benchmark::kMillisecond);

// "Diagramm kopieren" on a full-HD plot: PNG of the bitmap, SVG and PDF
// drawn anew at the true size, all three handed to the clipboard.
void BM_CopyDiagram(benchmark::State& state)
{
    plotwerk::TMainForm form;
    const QSize fullHd(1920, 1080);
    form.show();
    form.resize(form.size() - form.ScrollBox1->size() + fullHd + QSize(5, 5));
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    if (form.Bitmap().size() != fullHd) {
        state.SkipWithError("the bitmap did not reach full HD");
        return;
    }
    for (auto _ : state) {
        form.DiagrammKopieren1Click();
        benchmark::DoNotOptimize(QGuiApplication::clipboard()->mimeData());
    }
}
// The time column is the wait for the command; the CPU column counts every
// thread of the process (the toolkit's own included).
BENCHMARK(BM_CopyDiagram)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// The copy's three forms one by one, for the same full-HD plot at 96 dpi:
// 0 PNG of the bitmap, 1 SVG, 2 PDF.
void BM_CopyForm(benchmark::State& state)
{
    const QSize fullHd(1920, 1080);
    QImage bitmap(fullHd, QImage::Format_RGB32);
    const plotwerk::PlotSettings settings;
    plotwerk::TFormulaEngine engine;
    plotwerk::RenderInto(bitmap, settings, engine, 96);
    const QSize dots = plotwerk::PixelsToDots(fullHd, 96);
    for (auto _ : state) {
        switch (state.range(0)) {
        case 0: benchmark::DoNotOptimize(plotwerk::EncodePng(bitmap)); break;
        case 1: benchmark::DoNotOptimize(plotwerk::RenderSvg(settings, engine, dots)); break;
        default: benchmark::DoNotOptimize(plotwerk::RenderPdf(settings, engine, dots)); break;
        }
    }
}
BENCHMARK(BM_CopyForm)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_FONT_DPI"))
        qputenv("QT_FONT_DPI", "96");
    plotwerk::PlotwerkApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
