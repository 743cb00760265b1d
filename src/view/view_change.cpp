// New range ends for zoom and pan, checked and rounded for the fields.
#include "view/view_change.h"

#include <cmath>

namespace plotwerk {

namespace {

// Beyond these the fields' texts and the renderer's arithmetic stop being
// useful: ends up to 1e100 in size, and a range of at least a
// ten-thousandth of a millionth of its ends' size.
constexpr double kLargestEnd = 1e100;
// Relative to the larger end: around 1e6 a range has to be at least 1e-4 wide.
constexpr double kSmallestRelativeRange = 1e-10;
// Guards ranges next to zero, where the relative rule alone cannot: 0 to h passes that one for
// every positive h.
constexpr double kSmallestRange = 1e-200;

// Both bounds are inclusive. NaN and infinities fail even for a field without bounds.
bool Allowed(double value, const FieldLimits& limit)
{
    return std::isfinite(value) && std::fabs(value) <= kLargestEnd &&
           (!limit.Bounded || (value >= limit.Min && value <= limit.Max));
}

// A NaN end fails low < high, and a difference that overflows fails the last test.
bool RangeAllowed(double low, double high)
{
    const double range = high - low;
    const double size = std::fmax(std::fabs(low), std::fabs(high));
    return low < high && range >= kSmallestRange && range >= size * kSmallestRelativeRange &&
           std::isfinite(range);
}

// The exact ends rounded within half a pixel of the new view; nothing when
// they break a rule.
std::optional<ViewFields> Rounded(double minX, double maxX, double minY, double maxY,
                                  const ViewGeometry& view, const ViewLimits& limits,
                                  char separator)
{
    if (!RangeAllowed(minX, maxX) || !RangeAllowed(minY, maxY))
        return std::nullopt;
    // Half a pixel is the most RoundWithin may move an end, so the rounded view stays visually in
    // place.
    const double halfX = (maxX - minX) / view.Width / 2;
    const double halfY = (maxY - minY) / view.Height / 2;
    ViewFields fields{RoundWithin(minX, halfX, separator),
                      RoundWithin(maxX, halfX, separator),
                      RoundWithin(minY, halfY, separator),
                      RoundWithin(maxY, halfY, separator),
                      std::nullopt,
                      std::nullopt};
    // Same order as the first four entries of ViewLimits, which the loop indexes in step.
    const double ends[] = {fields.MinX.Value, fields.MaxX.Value, fields.MinY.Value,
                           fields.MaxY.Value};
    for (int i = 0; i < 4; ++i)
        if (!Allowed(ends[i], limits[std::size_t(i)]))
            return std::nullopt;
    // Rounding can close a range that passed before: one pixel wide, 9.5 to 10.5 has a tolerance
    // of 0.5 and both ends become 10.
    if (!RangeAllowed(ends[0], ends[1]) || !RangeAllowed(ends[2], ends[3]))
        return std::nullopt;
    return fields;
}

std::optional<RoundedValue> NewStep(double range, double step, const FieldLimits& limit,
                                    char separator)
{
    if (MarkCountFits(range, step))
        return std::nullopt;
    const double rounded = RoundStep(range);
    // Places of the step's single digit: 0.05 gives 2, 200 gives -2. The slack keeps a power of
    // ten whose logarithm lands just below a whole number from getting one place too many.
    const int decimals = -static_cast<int>(std::floor(std::log10(rounded) + 1e-9));
    const RoundedValue value{rounded, DecimalText(rounded, decimals, separator)};
    // A step the field cannot hold stays as it is.
    if (!Allowed(rounded, limit))
        return std::nullopt;
    return value;
}

} // namespace

// Two notches give 1.5625, one notch back 0.8, so opposite turns cancel out.
double WheelZoomFactor(int angleDelta) { return std::pow(kZoomPerNotch, angleDelta / 120.0); }

bool MarkCountFits(double range, double step)
{
    // Written negated so that a NaN step is refused too.
    if (!(step > 0))
        return false;
    const double marks = range / step;
    return marks >= 2 && marks <= 50;
}

// Needs a positive range. 30 wants 3, which lies below the square root of 10, so the step is 2 and
// gives 15 marks. The result gives about 6 to 16 marks, well inside what MarkCountFits accepts.
double RoundStep(double range)
{
    const double wanted = range / 10;
    const double unit = std::pow(10.0, std::floor(std::log10(wanted)));
    const double scaled = wanted / unit;
    // The boundaries lie halfway between the candidates on a log scale.
    if (scaled < std::sqrt(2.0))
        return unit;
    if (scaled < std::sqrt(10.0))
        return 2 * unit;
    if (scaled < std::sqrt(50.0))
        return 5 * unit;
    return 10 * unit;
}

std::optional<ViewFields> ZoomedView(const ViewGeometry& view, double stepX, double stepY,
                                     double pixelX, double pixelY, double factor,
                                     const ViewLimits& limits, char separator)
{
    if (!view.Usable() || !(factor > 0) || !std::isfinite(factor))
        return std::nullopt;
    const double x = view.XAt(pixelX);
    const double y = view.YAt(pixelY);
    const double rangeX = static_cast<double>(view.MaxX - view.MinX) / factor;
    const double rangeY = static_cast<double>(view.MaxY - view.MinY) / factor;
    // Solves XAt(pixelX) = x for the new left end. With -10 to 10 on 400 pixels, pixel 100 holds
    // -5; factor 2 leaves a range of 10, so the view becomes -7.5 to 2.5.
    const double minX = x - pixelX * rangeX / view.Width;
    // Pixel rows count down from MaxY, hence the plus sign.
    const double maxY = y + pixelY * rangeY / view.Height;
    auto fields = Rounded(minX, minX + rangeX, maxY - rangeY, maxY, view, limits, separator);
    if (!fields)
        return std::nullopt;
    // Measured on the rounded ends, since those are what the fields will hold.
    fields->StepX = NewStep(fields->MaxX.Value - fields->MinX.Value, stepX, limits[4], separator);
    fields->StepY = NewStep(fields->MaxY.Value - fields->MinY.Value, stepY, limits[5], separator);
    return fields;
}

std::optional<ViewFields> PannedView(const ViewGeometry& view, double dx, double dy,
                                     const ViewLimits& limits, char separator)
{
    if (!view.Usable())
        return std::nullopt;
    // A drag to the right lowers both x ends: 40 of 400 pixels over a range of 20 turns -10 to 10
    // into -12 to 8. Dragging down raises both y ends instead.
    const double shiftX = dx * view.PixelWidth();
    const double shiftY = dy * view.PixelHeight();
    return Rounded(static_cast<double>(view.MinX) - shiftX, static_cast<double>(view.MaxX) - shiftX,
                   static_cast<double>(view.MinY) + shiftY, static_cast<double>(view.MaxY) + shiftY,
                   view, limits, separator);
}

} // namespace plotwerk
