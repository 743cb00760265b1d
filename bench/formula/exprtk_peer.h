// The ExprTk<long double> column of formula_bench: built only when the peer
// header lies beside the project (see bench/formula/CMakeLists.txt), in a
// translation unit of its own so that the large header is compiled once.
#pragma once

#include <benchmark/benchmark.h>

#include <vector>

namespace exprtk_peer {

// The value of formula (ExprTk's syntax, variables x and pi) at x; sets ok
// to false when ExprTk rejects the formula.
long double Value(const char* formula, long double x, long double pi, bool& ok);

// One evaluation per iteration over the sweep xs, as the engine's column.
void Sweep(benchmark::State& state, const char* formula, const std::vector<long double>& xs,
           long double pi);

} // namespace exprtk_peer
