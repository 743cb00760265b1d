// The three curves, sampled once per pixel column, and the term captions in
// the top-left corner of the surface.
#pragma once

#include "formula/plot_variables.h"
#include "plot/canvas.h"
#include "plot/plot_frame.h"

#include <array>
#include <cstdint>
#include <vector>

namespace plotwerk {

class TFormulaEngine;

// The three terms at the plot's columns, ready to be traced: each column's
// row, and whether its value is defined (a failed evaluation, or one beyond
// double precision, has the row of the value 1e8).
struct CurveSamples {
    explicit CurveSamples(std::int32_t columns);
    std::array<std::vector<std::int32_t>, 3> Rows;
    std::array<std::vector<unsigned char>, 3> Defined;
};

// Which of the three terms are traced.
using TracedTerms = std::array<bool, 3>;

// Sets each term on the engine in turn and evaluates it at columns first to
// last - 1 of the plot, into those columns of the samples; returns which
// terms are traced (the term parses without a fault, the plot has width and
// its y range is not empty). Columns can be sampled in parts, by one engine per thread.
TracedTerms SampleCurves(TFormulaEngine& engine, const PlotSettings& settings, const PlotRect& rect,
                         std::int32_t first, std::int32_t last, CurveSamples& samples);

// Draws the traced terms' sampled curves in their colours (every term sets
// the pen's colour) with the current pen width, each column joined to the
// one before from the first defined one on.
void TraceCurves(Canvas& canvas, const PlotSettings& settings, const PlotRect& rect,
                 const TracedTerms& traced, const CurveSamples& samples);

// Traces term 1, 2 and 3 in their colours with the current pen width. A
// term that does not parse, or parses only in spite of a fault, draws no
// curve; a column whose evaluation fails
// stands for the value 1e8. Raises nothing of its own.
void DrawCurves(Canvas& canvas, const PlotSettings& settings, TFormulaEngine& engine,
                const PlotRect& rect);

// "y = <term>" for every non-empty term, from (10, 10) of the surface
// downwards, whatever the plot rectangle's position.
void DrawTermCaptions(Canvas& canvas, const PlotSettings& settings);

} // namespace plotwerk
