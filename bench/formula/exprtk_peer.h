// The ExprTk<long double> column of formula_bench: built only when the peer
// header lies beside the project (see bench/formula/CMakeLists.txt), in a
// translation unit of its own so that the large header is compiled once.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace exprtk_peer {

// One formula in ExprTk's syntax over the variables x and pi.
class TPeer {
public:
    TPeer(const char* formula, long double pi);
    ~TPeer();
    TPeer(const TPeer&) = delete;
    TPeer& operator=(const TPeer&) = delete;

    // False when ExprTk rejected the formula.
    bool Ok() const;
    long double Value(long double x);
    // One evaluation per iteration, the next x of xs each time (1024 of
    // them), as the engine's column.
    void Run(benchmark::State& state, const std::vector<long double>& xs);
    // One evaluation at every x of xs in turn.
    void Sweep(const std::vector<long double>& xs);

private:
    struct TCompiled;
    std::unique_ptr<TCompiled> FCompiled;
};

} // namespace exprtk_peer
