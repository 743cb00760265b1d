// Zoom and pan as new range ends for the fields: zoom keeps the value at a
// point where it is, pan keeps a grabbed point under the pointer. The new
// ends are rounded to the fewest digits that keep the view within half a
// device pixel of the exact one, so the fields stay readable; a zoom that
// leaves an axis with too many or too few marks gives it a round step.
#pragma once

#include "view/view_mapping.h"
#include "view/view_text.h"

#include <array>
#include <optional>

namespace plotwerk {

// The zoom factor of one notch of a wheel (120 units of angle).
inline constexpr double kZoomPerNotch = 1.25;
// The zoom factor of an angle delta; finer wheels turn in proportion.
double WheelZoomFactor(int angleDelta);

// What the six view fields are to hold. A step is written only when it
// changes.
struct ViewFields {
    RoundedValue MinX, MaxX, MinY, MaxY;
    std::optional<RoundedValue> StepX, StepY;
};

// A field's own limits: a value outside [Min, Max] is not allowed when
// Bounded.
struct FieldLimits {
    bool Bounded = false;
    double Min = 0, Max = 0;
};
// In the order MinX, MaxX, MinY, MaxY, StepX, StepY.
using ViewLimits = std::array<FieldLimits, 6>;

// The marks an axis shows from `range` with `step` are fine between 2 and
// 50; otherwise a step of 1, 2 or 5 x 10^k gives about 10 marks.
bool MarkCountFits(double range, double step);
double RoundStep(double range);

// Zoomed by `factor` (above 1 closer) around a point in device pixels of
// the view: the value at that point stays there. Nothing when the result
// would leave the values a field can sensibly hold.
std::optional<ViewFields> ZoomedView(const ViewGeometry& view, double stepX, double stepY,
                                     double pixelX, double pixelY, double factor,
                                     const ViewLimits& limits, char separator);

// Moved so that what lay at a point now lies `dx`, `dy` device pixels
// further right and down (a drag by that distance). Steps stay.
std::optional<ViewFields> PannedView(const ViewGeometry& view, double dx, double dy,
                                     const ViewLimits& limits, char separator);

} // namespace plotwerk
