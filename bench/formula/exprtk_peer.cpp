// ExprTk<long double> evaluating a formula as the benchmark's peer; ExprTk
// makes no error checks, so it is the speed an evaluator without them has.
#include "exprtk_peer.h"

#include <exprtk.hpp>

namespace exprtk_peer {

struct TPeer::TCompiled {
    long double X = 0;
    long double Pi = 0;
    exprtk::symbol_table<long double> Symbols;
    exprtk::expression<long double> Expression;
    bool Ok = false;
};

TPeer::TPeer(const char* formula, long double pi) : FCompiled(std::make_unique<TCompiled>())
{
    TCompiled& c = *FCompiled;
    c.Pi = pi;
    c.Symbols.add_variable("x", c.X);
    c.Symbols.add_variable("pi", c.Pi);
    c.Expression.register_symbol_table(c.Symbols);
    exprtk::parser<long double> parser;
    c.Ok = parser.compile(formula, c.Expression);
}

TPeer::~TPeer() = default;

bool TPeer::Ok() const { return FCompiled->Ok; }

long double TPeer::Value(long double x)
{
    FCompiled->X = x;
    return FCompiled->Expression.value();
}

void TPeer::Run(benchmark::State& state, const std::vector<long double>& xs)
{
    TCompiled& c = *FCompiled;
    std::size_t i = 0;
    for (auto _ : state) {
        c.X = xs[i++ & 1023];
        benchmark::DoNotOptimize(c.Expression.value());
    }
}

void TPeer::Sweep(const std::vector<long double>& xs)
{
    TCompiled& c = *FCompiled;
    for (const long double x : xs) {
        c.X = x;
        benchmark::DoNotOptimize(c.Expression.value());
    }
}

} // namespace exprtk_peer
