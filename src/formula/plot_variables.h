// The variables every plot reads, "x" and "pi", and their values: one place
// for the curves, the derivatives, the trace and the analysis alike, so that
// they all evaluate a formula the same way, bit for bit.
#pragma once

#include "formula/extended.h"

#include <array>
#include <cstddef>

namespace plotwerk {

class TFormulaEngine;

// pi as the extended number nearest to it, written exactly for every processor.
inline const Extended kPi = Extended(0xC90FDAA22168C235p-62L);

// Empties the engine's variables and adds "x" and "pi", in that order.
void PrepareVariables(TFormulaEngine& engine);

// The values for the variables PrepareVariables sets: x at index 0, pi at
// index 1, any further element 0.
template <std::size_t N = 2>
std::array<Extended, N> PlotArguments(Extended x)
{
    static_assert(N >= 2, "x and pi need two elements");
    std::array<Extended, N> args{};
    args[0] = x;
    args[1] = kPi;
    return args;
}

} // namespace plotwerk
