// Maps plot units to device pixels.
#include "plot/plot_mapping.h"

#include "formula/math_errors.h"

#include <cmath>
#include <limits>

namespace plotwerk {

// Turns plot distances into 32-bit device offsets that saturate. MapOffset sorts out zero ranges
// and undefined quotients by throwing, then leaves truncation to ClampOffset; AddClamped places
// such an offset against a rectangle edge.
std::int32_t ClampOffset(Extended offset)
{
    constexpr auto lowest = std::numeric_limits<std::int32_t>::min();
    constexpr auto highest = std::numeric_limits<std::int32_t>::max();
    // The limits are tested before the cast, which has no defined result for values outside the
    // 32-bit range.
    if (isnan(offset) || offset <= Extended(lowest))
        return lowest;
    if (offset >= Extended(highest))
        return highest;
    return static_cast<std::int32_t>(offset); // truncates toward zero
}

std::int32_t AddClamped(std::int32_t a, std::int32_t b)
{
    // Two 32-bit values cannot overflow a 64-bit sum, so the limits can be tested afterwards.
    const std::int64_t sum = std::int64_t(a) + b;
    if (sum > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

std::int32_t MapOffset(Extended difference, std::int32_t extent, Extended range)
{
    const Extended dividend = difference * extent;
    if (range == 0) {
        if (dividend == 0 || isnan(dividend))
            throw EInvalidOp();
        throw EZeroDivide();
    }
    const Extended quotient = dividend / range;
    if (isnan(quotient))
        throw EInvalidOp();
    return ClampOffset(quotient);
}

} // namespace plotwerk
