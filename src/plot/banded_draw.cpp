// Draws one plot with two threads, each on its own rows.
#include "plot/banded_draw.h"

#include "plot/curves.h"
#include "plot/derivative_curves.h"
#include "plot/draw_graph.h"
#include "plot/plot_frame.h"
#include "plot/qpainter_canvas.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <exception>
#include <functional>
#include <latch>
#include <mutex>
#include <new>
#include <vector>

namespace plotwerk {

namespace {

// Where the second engine's columns begin, near `firstShare` of the width:
// at a batch boundary of the sampling, so that each engine evaluates the
// very runs of x that one engine evaluates alone.
std::int32_t ColumnSplit(std::int32_t width, double firstShare)
{
    constexpr std::int32_t kBatch = 256;
    const auto split = std::int32_t(std::lround(width * firstShare / kBatch)) * kBatch;
    return std::clamp(split, 0, width);
}

// Where the second band's rows begin, so that the first band takes
// `firstShare` of the drawing's cost: each row its fill across the width,
// and each curve passing through it a run of wide-line rows. The split
// moves no pixel: every split draws the same picture.
int BalancedRowSplit(const PlotRect& rect, const TracedTerms& traced, const CurveSamples& samples,
                     std::int32_t penWidth, double firstShare)
{
    // A row of a wide line's stroke costs about as much as this many
    // pixels of plain fill: each row of each segment works out its span.
    constexpr std::int64_t kCrossingCost = 500;
    const std::int32_t height = rect.Height;
    std::vector<std::int64_t> crossings(std::size_t(height) + 1, 0);
    const std::int32_t reach = penWidth / 2 + 1;
    for (std::size_t term = 0; term < traced.size(); ++term) {
        if (!traced[term])
            continue;
        const std::vector<std::int32_t>& rows = samples.Rows[term];
        for (std::size_t c = 1; c < rows.size(); ++c) {
            const std::int64_t low = std::int64_t(std::min(rows[c - 1], rows[c])) - reach;
            const std::int64_t high = std::int64_t(std::max(rows[c - 1], rows[c])) + reach;
            if (high < 0 || low >= height)
                continue;
            ++crossings[std::size_t(std::max<std::int64_t>(low, 0))];
            --crossings[std::size_t(std::min<std::int64_t>(high + 1, height))];
        }
    }
    std::vector<std::int64_t> cost(std::size_t(height), 0);
    std::int64_t running = 0, total = 0;
    for (std::int32_t y = 0; y < height; ++y) {
        running += crossings[std::size_t(y)];
        cost[std::size_t(y)] = rect.Width + kCrossingCost * running;
        total += cost[std::size_t(y)];
    }
    std::int64_t above = 0;
    for (std::int32_t y = 0; y < height; ++y) {
        if (double(above + cost[std::size_t(y)]) > firstShare * double(total))
            return y;
        above += cost[std::size_t(y)];
    }
    return height;
}

// The first thread's share for the next frame: each thread's speed in this
// one, where the first took `used` of the work, half of the way from the
// share learnt so far towards the one that would have balanced them.
double NextShare(double share, double used,
                 const std::array<std::chrono::steady_clock::duration, 2>& times)
{
    const double first = std::chrono::duration<double>(times[0]).count();
    const double second = std::chrono::duration<double>(times[1]).count();
    if (!(first > 0) || !(second > 0))
        return share;
    const double firstSpeed = used / first, secondSpeed = (1 - used) / second;
    const double balanced = firstSpeed / (firstSpeed + secondSpeed);
    return std::clamp((share + balanced) / 2, 0.25, 0.75);
}

} // namespace

void DrawGraphInBands(QImage& image, int screenDpi, const PlotSettings& settings,
                      TFormulaEngine& engine, SecondBand& second, int dpi)
{
    const PlotRect rect{image.width(), image.height(), 0, 0};
    const std::int32_t columnSplit = ColumnSplit(rect.Width, second.FirstColumnShare);
    CurveSamples samples(rect.Width);
    std::array<TracedTerms, 2> traced{};
    std::array<std::exception_ptr, 2> sampleFailure, drawFailure;
    std::latch sampled(2);
    std::array<std::chrono::steady_clock::duration, 2> sampledIn{}, drawn{};
    std::once_flag splitOnce;
    int rowSplit = rect.Height / 2;
    // Taken once here: each thread paints through its own QImage over the
    // same pixels, as one image has one painter at a time.
    uchar* const bits = image.bits();

    const auto band = [&](int index, TFormulaEngine& own, std::int32_t columnFirst,
                          std::int32_t columnLast) {
        const auto sampling = std::chrono::steady_clock::now();
        try {
            PrepareVariables(own);
            traced[index] = SampleCurves(own, settings, rect, columnFirst, columnLast, samples);
        } catch (...) {
            sampleFailure[index] = std::current_exception();
        }
        sampledIn[index] = std::chrono::steady_clock::now() - sampling;
        sampled.count_down();
        sampled.wait();
        const bool curves = !sampleFailure[0] && !sampleFailure[1];
        // Worked out by whichever thread comes first; the other waits for it.
        // Where it cannot be had (no memory for the row costs), the middle
        // does: the split moves no pixel.
        std::call_once(splitOnce, [&] {
            try {
                if (curves)
                    rowSplit = BalancedRowSplit(rect, traced[0], samples,
                                                PenWidthFor(settings.LineThicknessMm, dpi),
                                                second.FirstShare);
            } catch (const std::bad_alloc&) {
            }
        });
        const auto started = std::chrono::steady_clock::now();
        const int rowBegin = index == 0 ? 0 : rowSplit;
        const int rowEnd = index == 0 ? rowSplit : rect.Height;
        try {
            QImage view(bits, image.width(), image.height(), image.bytesPerLine(), image.format());
            QPainterCanvas canvas(view, screenDpi, rowBegin, rowEnd);
            DrawFrame(canvas, settings, dpi, rect);
            if (!curves)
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
        drawn[index] = std::chrono::steady_clock::now() - started;
    };
    const std::function<void()> secondHalf = [&] {
        band(1, second.Engine, columnSplit, rect.Width);
    };
    const std::function<void()> firstHalf = [&] { band(0, engine, 0, columnSplit); };
    if (!second.Thread.RunBeside(secondHalf, firstHalf)) {
        QPainterCanvas canvas(image, screenDpi);
        DrawGraph(canvas, settings, engine, dpi, rect.Width, rect.Height, 0, 0);
        return;
    }
    second.FirstShare = NextShare(second.FirstShare, second.FirstShare, drawn);
    if (rect.Width > 0)
        second.FirstColumnShare =
            NextShare(second.FirstColumnShare, double(columnSplit) / rect.Width, sampledIn);
    // What DrawGraph raises first: the frame's failure, then the curves'.
    for (const std::exception_ptr& failure :
         {drawFailure[0], drawFailure[1], sampleFailure[0], sampleFailure[1]})
        if (failure)
            std::rethrow_exception(failure);
}

} // namespace plotwerk
