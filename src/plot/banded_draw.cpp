// Draws one plot with two threads, each on its own rows.
#include "plot/banded_draw.h"

#include "plot/curves.h"
#include "plot/derivative_curves.h"
#include "plot/draw_graph.h"
#include "plot/plot_frame.h"
#include "plot/qpainter_canvas.h"

#include <array>
#include <exception>
#include <latch>
#include <functional>

namespace plotwerk {

namespace {

// Where the second engine's columns begin: at a batch boundary of the
// sampling, so that each engine evaluates the very runs of x that one
// engine evaluates alone.
std::int32_t ColumnSplit(std::int32_t width)
{
    constexpr std::int32_t kBatch = 256;
    const std::int32_t split = (width / 2 + kBatch / 2) / kBatch * kBatch;
    return std::min(split, width);
}

} // namespace

void DrawGraphInBands(QImage& image, int screenDpi, const PlotSettings& settings,
                      TFormulaEngine& engine, SecondBand& second, int dpi)
{
    const PlotRect rect{image.width(), image.height(), 0, 0};
    const std::int32_t columnSplit = ColumnSplit(rect.Width);
    const std::int32_t rowSplit = rect.Height / 2;
    CurveSamples samples(rect.Width);
    std::array<TracedTerms, 2> traced{};
    std::array<std::exception_ptr, 2> sampleFailure, drawFailure;
    std::latch sampled(2);
    // Taken once here: each thread paints through its own QImage over the
    // same pixels, as one image has one painter at a time.
    uchar* const bits = image.bits();

    const auto band = [&](int index, TFormulaEngine& own, std::int32_t columnFirst,
                          std::int32_t columnLast, int rowBegin, int rowEnd) {
        try {
            PrepareVariables(own);
            traced[index] = SampleCurves(own, settings, rect, columnFirst, columnLast, samples);
        } catch (...) {
            sampleFailure[index] = std::current_exception();
        }
        sampled.count_down();
        try {
            QImage view(bits, image.width(), image.height(), image.bytesPerLine(), image.format());
            QPainterCanvas canvas(view, screenDpi, rowBegin, rowEnd);
            DrawFrame(canvas, settings, dpi, rect);
            sampled.wait();
            if (sampleFailure[0] || sampleFailure[1])
                return;
            TraceCurves(canvas, settings, rect, traced[0], samples);
            // The derivatives and marks as DrawGraph draws them, each band
            // the whole of them clipped to its rows: the dashes' pattern
            // runs along the whole curve in both.
            if (HasDerivativeCurves(settings))
                DrawDerivativeCurves(canvas, settings, own, rect, dpi);
            if (!settings.Marks.empty())
                DrawMarks(canvas, settings, rect, dpi);
            if (settings.DrawTermsCheck)
                DrawTermCaptions(canvas, settings);
        } catch (...) {
            drawFailure[index] = std::current_exception();
        }
    };
    const std::function<void()> secondHalf = [&] {
        band(1, second.Engine, columnSplit, rect.Width, rowSplit, rect.Height);
    };
    const std::function<void()> firstHalf = [&] { band(0, engine, 0, columnSplit, 0, rowSplit); };
    if (!second.Thread.RunBeside(secondHalf, firstHalf)) {
        QPainterCanvas canvas(image, screenDpi);
        DrawGraph(canvas, settings, engine, dpi, rect.Width, rect.Height, 0, 0);
        return;
    }
    // What DrawGraph raises first: the frame's failure, then the curves'.
    for (const std::exception_ptr& failure :
         {drawFailure[0], drawFailure[1], sampleFailure[0], sampleFailure[1]})
        if (failure)
            std::rethrow_exception(failure);
}

} // namespace plotwerk
