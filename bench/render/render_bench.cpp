// Speed of a full default plot on a screen-sized image and on an A4 page at
// 600 dpi, each beside its floor: one fill of the image plus the three
// default terms evaluated at every column by hand-written functions. The
// parts (fill, formula evaluation point by point and by span, drawing
// without texts) show where the time goes; texts = full - no texts,
// lines = no texts - fill - evaluation.
#include "formula/formula_engine.h"
#include "output/render/render_to_image.h"
#include "plot/banded_draw.h"
#include "plot/draw_graph.h"
#include "plot/qpainter_canvas.h"
#include "plot/forwarding_canvas.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>

using namespace plotwerk;

namespace {

struct Surface {
    int Width, Height, Dpi;
};
constexpr Surface kScreen{1920, 1080, 96};
constexpr Surface kA4{4724, 6732, 600};

QImage& ImageFor(const Surface& s)
{
    static QImage screen(kScreen.Width, kScreen.Height, QImage::Format_RGB32);
    static QImage a4(kA4.Width, kA4.Height, QImage::Format_RGB32);
    return s.Width == kScreen.Width ? screen : a4;
}

// Forwards everything but text output.
class NoTextCanvas : public ForwardingCanvas {
public:
    using ForwardingCanvas::ForwardingCanvas;
    void TextOut(int, int, const std::string&) override { }
};

void Full(benchmark::State& state, Surface s)
{
    QImage& image = ImageFor(s);
    TFormulaEngine engine;
    const PlotSettings settings;
    for (auto _ : state) {
        QPainterCanvas canvas(image, 96);
        DrawGraph(canvas, settings, engine, s.Dpi, s.Width, s.Height, 0, 0);
    }
}

void FullVector(benchmark::State& state, Surface s)
{
    QImage& image = ImageFor(s);
    TFormulaEngine engine;
    const PlotSettings settings;
    for (auto _ : state) {
        QPainter painter(&image);
        QPainterCanvas canvas(painter, 96, s.Dpi);
        DrawGraph(canvas, settings, engine, s.Dpi, s.Width, s.Height, 0, 0);
    }
}

void NoTexts(benchmark::State& state, Surface s)
{
    QImage& image = ImageFor(s);
    TFormulaEngine engine;
    const PlotSettings settings;
    for (auto _ : state) {
        QPainterCanvas inner(image, 96);
        NoTextCanvas canvas(inner);
        DrawGraph(canvas, settings, engine, s.Dpi, s.Width, s.Height, 0, 0);
    }
}

void Fill(benchmark::State& state, Surface s)
{
    QImage& image = ImageFor(s);
    for (auto _ : state) {
        QPainterCanvas canvas(image, 96);
        canvas.SetBrushColor(clWhite);
        canvas.SetPenColor(clWhite);
        canvas.Rectangle(0, 0, s.Width, s.Height);
    }
}

void EngineEvaluation(benchmark::State& state, Surface s)
{
    TFormulaEngine engine;
    engine.Variables() = {"x", "pi"};
    const PlotSettings settings;
    std::array<Extended, 101> args{};
    args[1] = Extended(0xC90FDAA22168C235p-62L);
    for (auto _ : state) {
        for (const std::string& term : settings.Terms) {
            engine.SetFormula(term);
            for (int c = 0; c < s.Width; ++c) {
                args[0] = static_cast<double>(Extended(20) * c / s.Width - 10);
                Extended y = 0;
                benchmark::DoNotOptimize(engine.TryCalc(args, y));
                benchmark::DoNotOptimize(y);
            }
        }
    }
}

// EngineEvaluation through TryCalcSpan, as DrawGraph evaluates: the same
// columns in batches of 256.
void EngineSpan(benchmark::State& state, Surface s)
{
    TFormulaEngine engine;
    engine.Variables() = {"x", "pi"};
    const PlotSettings settings;
    std::array<Extended, 101> args{};
    args[1] = Extended(std::numbers::pi_v<long double>);
    std::array<Extended, 256> xs, ys;
    std::array<bool, 256> defined;
    for (auto _ : state) {
        for (const std::string& term : settings.Terms) {
            engine.SetFormula(term);
            for (int first = 0; first < s.Width; first += 256) {
                const int count = std::min(256, s.Width - first);
                for (int k = 0; k < count; ++k)
                    xs[k] = static_cast<double>(Extended(20) * (first + k) / s.Width - 10);
                engine.TryCalcSpan(args, 0, std::span(xs.data(), static_cast<std::size_t>(count)),
                                   ys, defined);
                benchmark::DoNotOptimize(ys);
                benchmark::DoNotOptimize(defined);
            }
        }
    }
}

// The floor: one fill plus the default terms written out by hand.
void Floor(benchmark::State& state, Surface s)
{
    QImage& image = ImageFor(s);
    const Extended pi = Extended(0xC90FDAA22168C235p-62L);
    for (auto _ : state) {
        image.fill(Qt::white);
        for (int c = 0; c < s.Width; ++c) {
            const Extended x = static_cast<double>(Extended(20) * c / s.Width - 10);
            benchmark::DoNotOptimize(sin(x * pi) * cos(x * pi / 2) * 3);
            benchmark::DoNotOptimize(x >= 0 ? sqrt(x) : Extended(1e8));
            benchmark::DoNotOptimize(fabs(x));
        }
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK_CAPTURE(Floor, screen, kScreen)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Full, screen, kScreen)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NoTexts, screen, kScreen)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Fill, screen, kScreen)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EngineEvaluation, screen, kScreen)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EngineSpan, screen, kScreen)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Floor, a4_600dpi, kA4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Full, a4_600dpi, kA4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NoTexts, a4_600dpi, kA4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Fill, a4_600dpi, kA4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EngineEvaluation, a4_600dpi, kA4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EngineSpan, a4_600dpi, kA4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FullVector, a4_600dpi, kA4)->Unit(benchmark::kMillisecond);

// The worst drawing pass: the default screen frame with x marks every 1e-6,
// so each x pass takes ten million steps and all of them land on the image,
// beside the default frame (Full/screen above).
namespace {

void DenseMarks(benchmark::State& state, Surface s)
{
    QImage& image = ImageFor(s);
    TFormulaEngine engine;
    PlotSettings settings;
    settings.StepX = 1e-6L;
    for (auto _ : state) {
        QPainterCanvas canvas(image, 96);
        DrawGraph(canvas, settings, engine, s.Dpi, s.Width, s.Height, 0, 0);
    }
}

} // namespace

BENCHMARK_CAPTURE(DenseMarks, screen, kScreen)->Unit(benchmark::kMillisecond);

// The screen view's frame for a full-HD window, on a screen of ratio 1 and
// of ratio 2: the default plot rendered into the bitmap at the device dpi,
// 96 into 1920 x 1080 and 192 into 3840 x 2160 with the font in device
// pixels, by two threads as the screen view draws it, and by one. Ratio 2
// has four times the pixels; its frame should stay within 4.5 times the
// ratio-1 frame. The 1:1 copy onto a surface of that ratio is
// measured apart: it only moves memory, and four times the memory no longer
// fits the caches that the smaller bitmap fits.
namespace {

void ScreenFrame(benchmark::State& state, int ratio)
{
    const int width = 1920 * ratio, height = 1080 * ratio, dpi = 96 * ratio;
    QImage bitmap(width, height, QImage::Format_RGB32);
    TFormulaEngine engine;
    SecondBand second;
    const PlotSettings settings;
    for (auto _ : state) {
        RenderInto(bitmap, settings, engine, second, dpi);
        bitmap.setDevicePixelRatio(ratio);
    }
    state.counters["device_pixels"] = double(width) * height;
}

// The same frame drawn by one thread, as every other raster output is.
void ScreenFrameOneThread(benchmark::State& state, int ratio)
{
    const int width = 1920 * ratio, height = 1080 * ratio, dpi = 96 * ratio;
    QImage bitmap(width, height, QImage::Format_RGB32);
    TFormulaEngine engine;
    const PlotSettings settings;
    for (auto _ : state) {
        RenderInto(bitmap, settings, engine, dpi);
        bitmap.setDevicePixelRatio(ratio);
    }
}

void ScreenCopy(benchmark::State& state, int ratio)
{
    const int width = 1920 * ratio, height = 1080 * ratio;
    QImage bitmap(width, height, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    bitmap.setDevicePixelRatio(ratio);
    QImage window(width, height, QImage::Format_RGB32);
    window.setDevicePixelRatio(ratio);
    for (auto _ : state) {
        QPainter painter(&window);
        painter.drawImage(QPointF(0, 0), bitmap);
    }
}

} // namespace

// Drawn by two threads: the wall time counts, the CPU time is all threads'.
BENCHMARK_CAPTURE(ScreenFrame, ratio1_1920x1080, 1)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScreenFrame, ratio2_3840x2160, 2)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScreenFrameOneThread, ratio1_1920x1080, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScreenFrameOneThread, ratio2_3840x2160, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScreenCopy, ratio1_1920x1080, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScreenCopy, ratio2_3840x2160, 2)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Text needs the font database of a GUI application; no window opens.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
