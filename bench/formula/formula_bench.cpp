// Nanoseconds per evaluation of a set of formulas by the evaluators in one
// run: TFormulaEngine::Calc, a hand-written long double function computing
// the same expression with the same failure checks (the floor for any
// evaluator with these semantics), muparser in double precision, and, when
// its header lies beside the project, ExprTk<long double>, which checks
// nothing. Each iteration evaluates the next point of a sweep of 1024 x
// values in [0.1, 10], where every formula is defined, as the renderer
// sweeps columns. <case>/paired runs engine and ExprTk in alternation; the
// closing table gives its engine / ExprTk per formula, their median and the
// worst.
//
// Beside them, <case>/parse times SetFormula: the scanner and parser with
// the compiling of the tree, as every redraw of the window runs them.
//
// Run: formula_bench --benchmark_min_time=0.2
//      (names: <case>/engine|hand|muparser|parse|exprtk|paired)
#include "formula/formula_engine.h"
#include "formula/formula_functions.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <span>
#include <string>
#include <vector>

#ifdef PLOTWERK_HAVE_EXPRTK
#include "exprtk_peer.h"
#endif

using plotwerk::Extended;
namespace f = plotwerk::formula;
// The math functions for either number type (see formula/extended.h).
using namespace plotwerk;

namespace {

constexpr Extended kPi = 0xC90FDAA22168C235p-62L;

// Hand-written checks for the functions, inline as a programmer would write
// them for one known expression.
inline Extended HSin(Extended x)
{
    if (isinf(x))
        f::ThrowInvalid();
    return fabs(x) >= f::kTrigLimit ? 0.0L : sin(x);
}
inline Extended HCos(Extended x)
{
    if (isinf(x))
        f::ThrowInvalid();
    return fabs(x) >= f::kTrigLimit ? 0.0L : cos(x);
}
inline Extended HSqrt(Extended x)
{
    if (x < 0)
        f::ThrowInvalid();
    return sqrt(x);
}
inline Extended HLn(Extended x)
{
    if (x < 0)
        f::ThrowInvalid();
    if (x == 0)
        f::ThrowZeroDivide();
    return log(x);
}
inline Extended HExp(Extended x)
{
    const Extended r = exp(x);
    if (isinf(r) && isfinite(x))
        f::ThrowOverflow();
    return r;
}
// x^n for a constant integral n > 0, square and multiply as the engine does.
inline Extended HPowN(Extended b, unsigned n)
{
    if (b == 0)
        return 0.0L;
    Extended q = 1.0L, y = b;
    for (;;) {
        const bool bit = n & 1U;
        n >>= 1;
        if (bit)
            q = f::Mul(q, y);
        if (n == 0)
            return q;
        y = f::Mul(y, y);
    }
}
inline Extended HPowReal(Extended b, Extended p)
{
    if (b == 0 && p > 0)
        return 0.0L;
    return HExp(f::Mul(p, HLn(b)));
}

using Hand = Extended (*)(std::span<const Extended>);

#define HAND(name, body)                                                                           \
    [[gnu::noinline]] Extended name(std::span<const Extended> a)                                   \
    {                                                                                              \
        const Extended x = a[0];                                                                   \
        const Extended pi = a[1];                                                                  \
        (void)pi;                                                                                  \
        body                                                                                       \
    }

using f::Add;
using f::Div;
using f::Mul;
using f::Sub;

HAND(Default1, return Mul(Mul(HSin(Mul(x, pi)), HCos(Div(Mul(x, pi), 2.0L))), 3.0L);)
HAND(Default2, return HSqrt(x);)
HAND(Default3, return fabs(x);)
HAND(Polynomial,
     return Add(Sub(Add(Sub(Mul(3.0L, HPowN(x, 4)), Mul(2.0L, HPowN(x, 3))), HPowN(x, 2)),
                    Mul(5.0L, x)),
                7.0L);)
HAND(PowerChain, return HPowReal(HPowN(HPowN(x, 3), 2), 0.5L);)
HAND(Nested, return Mul(HExp(HSin(HLn(Add(fabs(x), 1.0L)))), atan(x));)
HAND(Literals,
     return Sub(Add(Add(Sub(Add(Mul(1.5L, x), Mul(Mul(2.25L, x), x)), 3.125L), Div(4.0625L, x)),
                    5.0L),
                Mul(0.675L, x));)
HAND(Quadratic, return Add(Add(Mul(x, x), Mul(2.0L, x)), 1.0L);)
HAND(Quotient, return Div(Add(x, 1.0L), Sub(x, 11.0L));)
HAND(Binomial, return Div(Mul(Mul(x, Sub(x, 1.0L)), Sub(x, 2.0L)), 6.0L);)
HAND(Horner, return Add(Mul(Add(Mul(Add(Mul(x, 0.5L), 2.0L), x), -3.0L), x), 1.0L);)

struct Case {
    const char* Name;
    const char* Formula;
    const char* MuParser;
    const char* ExprTk;
    Hand Function;
};

// Formula for the engine, for muparser, for ExprTk (which reads ln as log
// and knows no arctg), and the hand-written function.
const Case kCases[] = {
    {"default1", "(sin(x*pi)*cos(x*pi/2))*3", "(sin(x*pi)*cos(x*pi/2))*3",
     "(sin(x*pi)*cos(x*pi/2))*3", Default1},
    {"default2", "sqrt(x)", "sqrt(x)", "sqrt(x)", Default2},
    {"default3", "abs(x)", "abs(x)", "abs(x)", Default3},
    {"polynomial", "3*x^4-2*x^3+x^2-5*x+7", "3*x^4-2*x^3+x^2-5*x+7", "3*x^4-2*x^3+x^2-5*x+7",
     Polynomial},
    {"power_chain", "x^3^2^0.5", "((x^3)^2)^0.5", "((x^3)^2)^0.5", PowerChain},
    {"nested", "exp(sin(ln(abs(x)+1)))*arctg(x)", "exp(sin(ln(abs(x)+1)))*atan(x)",
     "exp(sin(log(abs(x)+1)))*atan(x)", Nested},
    {"literals", "1.5*x+2.25*x*x-3.125+4.0625/x+0.5e1-6.75e-1*x",
     "1.5*x+2.25*x*x-3.125+4.0625/x+0.5e1-6.75e-1*x",
     "1.5*x+2.25*x*x-3.125+4.0625/x+0.5e1-6.75e-1*x", Literals},
    {"quadratic", "x*x+2*x+1", "x*x+2*x+1", "x*x+2*x+1", Quadratic},
    {"quotient", "(x+1)/(x-11)", "(x+1)/(x-11)", "(x+1)/(x-11)", Quotient},
    {"binomial", "x*(x-1)*(x-2)/6", "x*(x-1)*(x-2)/6", "x*(x-1)*(x-2)/6", Binomial},
    {"horner", "((x*0.5+2)*x-3)*x+1", "((x*0.5+2)*x-3)*x+1", "((x*0.5+2)*x-3)*x+1", Horner},
};

std::vector<Extended> Sweep()
{
    std::vector<Extended> xs(1024);
    for (std::size_t i = 0; i < xs.size(); ++i)
        xs[i] = 0.1L + 9.9L * static_cast<Extended>(i) / 1023;
    return xs;
}

void Engine(benchmark::State& state, const Case& c)
{
    plotwerk::TFormulaEngine engine;
    engine.SetVariables({"x", "pi"});
    engine.SetFormula(c.Formula);
    if (engine.FormulaError || !engine.Root())
        state.SkipWithError("formula rejected");
    const std::vector<Extended> xs = Sweep();
    Extended args[2] = {0, kPi};
    std::size_t i = 0;
    for (auto _ : state) {
        args[0] = xs[i++ & 1023];
        benchmark::DoNotOptimize(engine.Calc(args));
    }
}

void Parse(benchmark::State& state, const Case& c)
{
    plotwerk::TFormulaEngine engine;
    engine.SetVariables({"x", "pi"});
    const std::string formula = c.Formula;
    for (auto _ : state) {
        engine.SetFormula(formula);
        benchmark::DoNotOptimize(engine.Root());
    }
}

void HandWritten(benchmark::State& state, const Case& c)
{
    const std::vector<Extended> xs = Sweep();
    Extended args[2] = {0, kPi};
    std::size_t i = 0;
    for (auto _ : state) {
        args[0] = xs[i++ & 1023];
        benchmark::DoNotOptimize(c.Function(std::span<const Extended>(args)));
    }
}

void MuParser(benchmark::State& state, const Case& c)
{
    double x = 0, pi = static_cast<double>(kPi);
    mu::Parser parser;
    parser.DefineVar("x", &x);
    parser.DefineVar("pi", &pi);
    parser.SetExpr(c.MuParser);
    const std::vector<Extended> xs = Sweep();
    std::size_t i = 0;
    try {
        for (auto _ : state) {
            x = static_cast<double>(xs[i++ & 1023]);
            benchmark::DoNotOptimize(parser.Eval());
        }
    } catch (const mu::Parser::exception_type& e) {
        state.SkipWithError(e.GetMsg().c_str());
    }
}

#ifdef PLOTWERK_HAVE_EXPRTK
// ExprTk computes in long double, which is Extended itself unless the build
// uses the portable number; then it stays the x87 reference that both
// builds' ratios refer to.
const long double kLongPi = static_cast<long double>(kPi);

std::vector<long double> LongSweep()
{
    std::vector<long double> xs;
    for (const Extended x : Sweep())
        xs.push_back(static_cast<long double>(x));
    return xs;
}

void ExprTk(benchmark::State& state, const Case& c)
{
    exprtk_peer::TPeer peer(c.ExprTk, kLongPi);
    if (!peer.Ok())
        state.SkipWithError("ExprTk rejected the formula");
    else
        peer.Run(state, LongSweep());
}

// Engine and ExprTk in alternating sweeps, each sweep timed on its own; the
// least time per evaluation of each over all sweeps. Both then meet the
// same load, which on a shared machine changes faster than a benchmark
// runs, so this ratio is the one the closing table reports.
void Paired(benchmark::State& state, const Case& c)
{
    plotwerk::TFormulaEngine engine;
    engine.SetVariables({"x", "pi"});
    engine.SetFormula(c.Formula);
    exprtk_peer::TPeer peer(c.ExprTk, kLongPi);
    if (!engine.Root() || !peer.Ok()) {
        state.SkipWithError("formula rejected");
        return;
    }
    const std::vector<Extended> xs = Sweep();
    const std::vector<long double> longXs = LongSweep();
    Extended args[2] = {0, kPi};
    double best[2] = {1e300, 1e300};
    bool engineFirst = true;
    for (auto _ : state) {
        for (const bool engineTurn : {engineFirst, !engineFirst}) {
            const auto start = std::chrono::steady_clock::now();
            if (engineTurn) {
                for (const Extended x : xs) {
                    args[0] = x;
                    benchmark::DoNotOptimize(engine.Calc(args));
                }
            } else {
                peer.Sweep(longXs);
            }
            const std::chrono::duration<double, std::nano> took =
                std::chrono::steady_clock::now() - start;
            double& b = best[engineTurn ? 0 : 1];
            b = std::min(b, took.count() / static_cast<double>(xs.size()));
        }
        engineFirst = !engineFirst;
    }
    state.counters["engine_ns"] = best[0];
    state.counters["exprtk_ns"] = best[1];
    state.counters["ratio"] = best[0] / best[1];
}
#endif

// The evaluators must agree before their speed means anything: the
// hand-written function to rounding, ExprTk (which may fold and reorder) to
// 1e-12.
bool Agree()
{
    bool ok = true;
    for (const Case& c : kCases) {
        plotwerk::TFormulaEngine engine;
        engine.SetVariables({"x", "pi"});
        engine.SetFormula(c.Formula);
#ifdef PLOTWERK_HAVE_EXPRTK
        exprtk_peer::TPeer peer(c.ExprTk, kLongPi);
#endif
        for (Extended xv : Sweep()) {
            const Extended args[2] = {xv, kPi};
            const Extended a = engine.Calc(args);
            const Extended b = c.Function(std::span<const Extended>(args));
            if (a != b && fabs(a - b) > 1e-15L * fabs(b)) {
                std::fprintf(stderr, "%s disagrees at x=%Lg: %.20Lg vs %.20Lg\n", c.Name,
                             static_cast<long double>(xv), static_cast<long double>(a),
                             static_cast<long double>(b));
                ok = false;
                break;
            }
#ifdef PLOTWERK_HAVE_EXPRTK
            const Extended e = peer.Ok() ? peer.Value(static_cast<long double>(xv)) : 0.0L;
            if (!peer.Ok() || fabs(a - e) > 1e-12L * fabs(a)) {
                std::fprintf(stderr, "%s: ExprTk disagrees at x=%Lg: %.20Lg vs %.20Lg\n", c.Name,
                             xv, a, e);
                ok = false;
                break;
            }
#endif
        }
    }
    return ok;
}

// Console output as usual, keeping the paired times for the closing table:
// the least over repetitions (--benchmark_repetitions) of each.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    // Case name -> least engine and ExprTk nanoseconds per evaluation.
    std::map<std::string, std::pair<double, double>> Paired;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            const std::string name = r.benchmark_name();
            const std::string suffix = "/paired";
            if (r.error_occurred || r.run_type != Run::RT_Iteration ||
                name.size() < suffix.size() ||
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            const double engine = r.counters.at("engine_ns"), peer = r.counters.at("exprtk_ns");
            const auto [it, first] =
                Paired.try_emplace(name.substr(0, name.size() - suffix.size()), engine, peer);
            if (!first)
                it->second = {std::min(it->second.first, engine),
                              std::min(it->second.second, peer)};
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// Engine / ExprTk per formula, the median and the worst of those ratios.
void PrintRatios(const std::map<std::string, std::pair<double, double>>& paired)
{
    std::vector<double> ratios;
    std::string worst;
    double worstRatio = 0;
    std::printf("\n%-12s %10s %10s %8s\n", "formula", "engine ns", "ExprTk ns", "ratio");
    for (const Case& c : kCases) {
        const auto it = paired.find(c.Name);
        if (it == paired.end() || it->second.second <= 0)
            continue;
        const auto [engine, peer] = it->second;
        const double ratio = engine / peer;
        std::printf("%-12s %10.2f %10.2f %7.2fx\n", c.Name, engine, peer, ratio);
        ratios.push_back(ratio);
        if (ratio > worstRatio) {
            worstRatio = ratio;
            worst = c.Name;
        }
    }
    if (ratios.empty())
        return;
    std::sort(ratios.begin(), ratios.end());
    const std::size_t n = ratios.size();
    const double median = n % 2 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2;
    std::printf("engine / ExprTk<long double>: median %.2fx, worst %.2fx (%s), %zu formulas\n",
                median, worstRatio, worst.c_str(), n);
}

} // namespace

int main(int argc, char** argv)
{
    if (!Agree())
        return 1;
    for (const Case& c : kCases) {
        benchmark::RegisterBenchmark((std::string(c.Name) + "/engine").c_str(), Engine, c);
        benchmark::RegisterBenchmark((std::string(c.Name) + "/hand").c_str(), HandWritten, c);
        benchmark::RegisterBenchmark((std::string(c.Name) + "/muparser").c_str(), MuParser, c);
        benchmark::RegisterBenchmark((std::string(c.Name) + "/parse").c_str(), Parse, c);
#ifdef PLOTWERK_HAVE_EXPRTK
        benchmark::RegisterBenchmark((std::string(c.Name) + "/exprtk").c_str(), ExprTk, c);
        benchmark::RegisterBenchmark((std::string(c.Name) + "/paired").c_str(), Paired, c);
#else
        (void)c.ExprTk;
#endif
    }
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
#ifdef PLOTWERK_HAVE_EXPRTK
    PrintRatios(reporter.Paired);
#else
    std::printf(
        "\nExprTk column skipped: ../shared/peers/exprtk.hpp not found at configure time\n");
#endif
    benchmark::Shutdown();
    return 0;
}
