// The program's one floating-point type for formula values and plot
// arithmetic: the 80-bit extended format with a 64-bit mantissa.
#pragma once

#include <limits>

namespace plotwerk {

using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "Plotwerk needs long double as the 80-bit extended format");

} // namespace plotwerk
