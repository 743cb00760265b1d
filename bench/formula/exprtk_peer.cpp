// ExprTk<long double> evaluating a formula as the benchmark's peer; ExprTk
// makes no error checks, so it is the speed an evaluator without them has.
#include "exprtk_peer.h"

#include <exprtk.hpp>

namespace exprtk_peer {

namespace {

struct TCompiled {
    long double X = 0;
    long double Pi = 0;
    exprtk::symbol_table<long double> Symbols;
    exprtk::expression<long double> Expression;
    bool Ok = false;

    TCompiled(const char* formula, long double pi)
        : Pi(pi)
    {
        Symbols.add_variable("x", X);
        Symbols.add_variable("pi", Pi);
        Expression.register_symbol_table(Symbols);
        exprtk::parser<long double> parser;
        Ok = parser.compile(formula, Expression);
    }
};

} // namespace

long double Value(const char* formula, long double x, long double pi, bool& ok)
{
    TCompiled c(formula, pi);
    ok = c.Ok;
    c.X = x;
    return ok ? c.Expression.value() : 0.0L;
}

void Sweep(benchmark::State& state, const char* formula, const std::vector<long double>& xs,
           long double pi)
{
    TCompiled c(formula, pi);
    if (!c.Ok) {
        state.SkipWithError("ExprTk rejected the formula");
        return;
    }
    std::size_t i = 0;
    for (auto _ : state) {
        c.X = xs[i++ & 1023];
        benchmark::DoNotOptimize(c.Expression.value());
    }
}

} // namespace exprtk_peer
