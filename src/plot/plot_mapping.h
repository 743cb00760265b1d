// Plot units to device pixels: the one mapping every stage of DrawGraph
// shares. Computed in extended precision and truncated toward zero; results
// beyond the 32-bit range saturate, so they never wrap around and keep their
// side of the plot rectangle.
#pragma once

#include "formula/extended.h"

#include <cstdint>

namespace plotwerk {

// Truncates toward zero and saturates to the 32-bit range. An undefined
// value (NaN) lands at the lowest position: above or left of the plot.
std::int32_t ClampOffset(Extended offset);

// a + b saturated to the 32-bit range.
std::int32_t AddClamped(std::int32_t a, std::int32_t b);

// trunc(difference * extent / range), computed in that order. A zero range
// raises EZeroDivide, or EInvalidOp when the dividend is 0 as well; an
// undefined quotient (infinite operands) raises EInvalidOp.
std::int32_t MapOffset(Extended difference, std::int32_t extent, Extended range);

} // namespace plotwerk
