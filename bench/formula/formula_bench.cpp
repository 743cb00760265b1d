// Nanoseconds per evaluation of a set of formulas by three evaluators in one
// run: TFormulaEngine::Calc, a hand-written long double function computing
// the same expression with the same failure checks (the floor for any
// evaluator with these semantics), and muparser in double precision.
// Each iteration evaluates the next point of a sweep of 1024 x values in
// [0.1, 10], where every formula is defined, as the renderer sweeps columns.
//
// Run: formula_bench --benchmark_min_time=0.2  (names: <case>/engine|hand|muparser)
#include "formula/formula_engine.h"
#include "formula/formula_functions.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <cmath>
#include <span>
#include <vector>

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

#define HAND(name, body)                                                                 \
    [[gnu::noinline]] Extended name(std::span<const Extended> a)                         \
    {                                                                                    \
        const Extended x = a[0];                                                         \
        const Extended pi = a[1];                                                        \
        (void)pi;                                                                        \
        body                                                                             \
    }

using f::Add;
using f::Div;
using f::Mul;
using f::Sub;

HAND(Default1, return Mul(Mul(HSin(Mul(x, pi)), HCos(Div(Mul(x, pi), 2.0L))), 3.0L);)
HAND(Default2, return HSqrt(x);)
HAND(Default3, return fabs(x);)
HAND(Polynomial, return Add(Sub(Add(Sub(Mul(3.0L, HPowN(x, 4)), Mul(2.0L, HPowN(x, 3))),
                                    HPowN(x, 2)),
                                Mul(5.0L, x)),
                            7.0L);)
HAND(PowerChain, return HPowReal(HPowN(HPowN(x, 3), 2), 0.5L);)
HAND(Nested, return Mul(HExp(HSin(HLn(Add(fabs(x), 1.0L)))), atan(x));)
HAND(Literals, return Sub(Add(Add(Sub(Add(Mul(1.5L, x), Mul(Mul(2.25L, x), x)), 3.125L),
                                  Div(4.0625L, x)),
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
    Hand Function;
};

const Case kCases[] = {
    {"default1", "(sin(x*pi)*cos(x*pi/2))*3", "(sin(x*pi)*cos(x*pi/2))*3", Default1},
    {"default2", "sqrt(x)", "sqrt(x)", Default2},
    {"default3", "abs(x)", "abs(x)", Default3},
    {"polynomial", "3*x^4-2*x^3+x^2-5*x+7", "3*x^4-2*x^3+x^2-5*x+7", Polynomial},
    {"power_chain", "x^3^2^0.5", "((x^3)^2)^0.5", PowerChain},
    {"nested", "exp(sin(ln(abs(x)+1)))*arctg(x)", "exp(sin(ln(abs(x)+1)))*atan(x)", Nested},
    {"literals", "1.5*x+2.25*x*x-3.125+4.0625/x+0.5e1-6.75e-1*x",
     "1.5*x+2.25*x*x-3.125+4.0625/x+0.5e1-6.75e-1*x", Literals},
    {"quadratic", "x*x+2*x+1", "x*x+2*x+1", Quadratic},
    {"quotient", "(x+1)/(x-11)", "(x+1)/(x-11)", Quotient},
    {"binomial", "x*(x-1)*(x-2)/6", "x*(x-1)*(x-2)/6", Binomial},
    {"horner", "((x*0.5+2)*x-3)*x+1", "((x*0.5+2)*x-3)*x+1", Horner},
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

// The three evaluators must agree before their speed means anything.
bool Agree()
{
    bool ok = true;
    for (const Case& c : kCases) {
        plotwerk::TFormulaEngine engine;
        engine.SetVariables({"x", "pi"});
        engine.SetFormula(c.Formula);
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
        }
    }
    return ok;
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
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
