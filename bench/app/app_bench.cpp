// What the main window adds to the renderer: one term edit's handler, from
// its entry until the bitmap is on the paint box, beside DrawGraph alone on
// a bitmap of the same size with the same settings; a drag's frame on a 4K
// and a full-HD screen; and "Diagramm kopieren". Run offscreen at 96 dpi.
#include "app/main_form.h"
#include "app/plotwerk_application.h"
#include "output/render/png_encode.h"
#include "output/render/render_to_image.h"
#include "output/render/vector_render.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QScreen>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QWindow>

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

// A drag of the view on a 4K screen at ratio 2, on a full-HD logical view
// at ratio 1.5 and on a full-HD screen: each step pans the range by 0.05
// (ten device pixels at 4K, five at full HD) and lasts from the new range
// until the frame is on the paint box. The time
// column is the wall time the drag waits; the CPU column counts every thread
// of the process.
QScreen* ScreenNamed(const char* name)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == QLatin1String(name))
            return screen;
    return nullptr;
}

void BM_PanFrame(benchmark::State& state, const char* screenName, QSize devicePixels)
{
    QScreen* screen = ScreenNamed(screenName);
    if (!screen) {
        state.SkipWithError("the offscreen platform has no such screen");
        return;
    }
    const qreal ratio = screen->devicePixelRatio();
    const QSize logical(qRound(devicePixels.width() / ratio),
                        qRound(devicePixels.height() / ratio));
    plotwerk::TMainForm form;
    form.show();
    form.windowHandle()->setScreen(screen);
    form.move(screen->geometry().topLeft());
    form.resize(form.size() - form.ScrollBox1->size() + logical + QSize(5, 5));
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    if (form.Bitmap().size() != devicePixels) {
        state.SkipWithError("the bitmap did not reach the wanted size");
        return;
    }
    // Both ends change before the one redraw, as a drag sets the range.
    const QSignalBlocker blockMin(form.minx), blockMax(form.MaxX);
    const int copies = form.CopyCount();
    int step = 0;
    for (auto _ : state) {
        const int k = step++ % 40;
        const double shift = 0.05 * (k < 20 ? k : 40 - k);
        form.minx->SetValue(-10 + shift);
        form.MaxX->SetValue(10 + shift);
        form.PaintBox1Paint();
    }
    if (form.CopyCount() - copies != step)
        state.SkipWithError("not every step reached the paint box");
}
BENCHMARK_CAPTURE(BM_PanFrame, 3840x2160, "double", QSize(3840, 2160))
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
// A laptop's 4K panel at 150 %: full HD logical at ratio 1.5.
BENCHMARK_CAPTURE(BM_PanFrame, 2880x1620, "threehalves", QSize(2880, 1620))
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PanFrame, 1920x1080, "single", QSize(1920, 1080))
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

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
    // Offscreen with three screens, of ratio 1 ("single", where windows
    // open), 2 ("double") and 1.5 ("threehalves"). The ratios are the toolkit's own scaling, as on
    // a desktop: the window's backing store then holds device pixels, which the offscreen
    // platform's own ratio setting would leave logical.
    QTemporaryDir dir;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        const QString config = dir.filePath("screens.json");
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return 2;
        file.write(R"({"screens": [
            {"name": "single", "x": 0, "y": 0, "width": 1920, "height": 1080},
            {"name": "double", "x": 1920, "y": 0, "width": 7680, "height": 4320},
            {"name": "threehalves", "x": 9600, "y": 0, "width": 5760, "height": 3240}]})");
        file.close();
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
        qputenv("QT_SCREEN_SCALE_FACTORS", "single=1;double=2;threehalves=1.5");
    }
    if (qEnvironmentVariableIsEmpty("QT_FONT_DPI"))
        qputenv("QT_FONT_DPI", "96");
    plotwerk::PlotwerkApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
