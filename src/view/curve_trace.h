// The trace: the curves at a pixel column as DrawGraph draws them, the
// curve nearest to the pointer within a few pixels, and the texts the status
// bar and screen readers get, whose value is the term's at the very x they
// show.
#pragma once

#include "formula/formula_engine.h"
#include "plot/plot_settings.h"
#include "view/trace_position.h"
#include "view/view_mapping.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace plotwerk {

// How far (device pixels, vertically) the pointer may be from a curve for
// the trace to snap onto it.
inline constexpr std::int32_t kTraceReach = 5;

// One curve at one place of the trace.
struct TracePoint {
    int Term = 0; // 0, 1, 2 for the fields 1, 2, 3
    // The x shown and the term's value there: Defined for a finite one.
    double X = 0;
    bool Defined = false;
    double Value = 0;
    // Where the ring goes: the column, and the row DrawGraph draws the
    // term's value at the column's own x on, when it draws one (OnCurve).
    std::int32_t Column = 0;
    bool OnCurve = false;
    std::int32_t Row = 0;
};

class CurveTrace {
public:
    // The curves of these settings on a view of that many device pixels.
    CurveTrace(const PlotSettings& settings, std::int32_t width, std::int32_t height);
    CurveTrace(const CurveTrace&) = delete;
    CurveTrace& operator=(const CurveTrace&) = delete;

    const ViewGeometry& Geometry() const { return FGeometry; }
    // Whether DrawGraph draws a curve for the term at all.
    bool Drawn(int term) const { return FDrawn[std::size_t(term)]; }
    // The term after (direction +1) or before (-1) `term` that is drawn,
    // round the three; nothing when none is.
    std::optional<int> NextDrawn(int term, int direction) const;

    TracePoint At(int term, const TracePosition& position) const;
    // At the column's x as shown.
    TracePoint At(int term, std::int32_t column) const;
    // The curve drawn nearest to the row at the column, within kTraceReach;
    // the lower field number on a tie.
    std::optional<TracePoint> Nearest(std::int32_t column, std::int32_t row) const;

private:
    // The term's finite value at x, if any.
    std::optional<double> Evaluate(int term, double x) const;

    ViewGeometry FGeometry;
    std::array<bool, 3> FDrawn{};
    mutable std::array<TFormulaEngine, 3> FEngines;
};

// "x = 1,25   y = 3,5" for a pixel of the view.
std::string PointerText(const ViewGeometry& view, std::int32_t column, std::int32_t row,
                        char separator);
// "f2(1,25) = 1,5625", or "f2(0) nicht definiert": x written exactly as the
// value was read at it, with the digits the view's pixels need at least.
std::string TraceText(const ViewGeometry& view, const TracePoint& point, char separator);

} // namespace plotwerk
