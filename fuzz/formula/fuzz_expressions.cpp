// Fuzz target of the formula engine: arbitrary bytes become a Variables
// list, a decimal separator and a formula, which is then evaluated for a few
// argument arrays. Beyond crashes, leaks and hangs it checks the engine's
// invariants: the three states, TryCalc and TryCalcSpan agreeing with Calc,
// and Calc agreeing with the plain tree walk in value (to the bit) and in the
// kind of failure.
#include "formula/decimal_separator.h"
#include "formula/formula_engine.h"
#include "formula/formula_tree_eval.h"
#include "formula/math_errors.h"
#include "formula/tree_depth.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using plotwerk::Extended;

struct Outcome {
    const std::type_info* failure = nullptr;
    std::string message;
    Extended value = 0;
};

template <typename F>
Outcome Run(F&& f)
{
    Outcome o;
    try {
        o.value = f();
    } catch (const plotwerk::EMathError& e) {
        o.failure = &typeid(e);
        o.message = e.what();
    }
    return o;
}

bool Same(const Outcome& a, const Outcome& b)
{
    if (a.failure || b.failure)
        return a.failure && b.failure && *a.failure == *b.failure && a.message == b.message;
    if (std::isnan(a.value) || std::isnan(b.value))
        return std::isnan(a.value) && std::isnan(b.value);
    return std::memcmp(&a.value, &b.value, 10) == 0;
}

// Consumes bytes from the front of the input.
struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    std::uint8_t Byte()
    {
        if (size == 0)
            return 0;
        --size;
        return *data++;
    }
    Extended Value()
    {
        static const Extended kValues[] = {0,
                                           -0.0L,
                                           1,
                                           -1,
                                           0.5L,
                                           2,
                                           -2,
                                           3.14159L,
                                           1e-4940L,
                                           1e19L,
                                           1e4000L,
                                           -1e4000L,
                                           11356.6L,
                                           std::numeric_limits<Extended>::infinity(),
                                           std::numeric_limits<Extended>::quiet_NaN(),
                                           1e-30L};
        const std::uint8_t b = Byte();
        if (b < 16)
            return kValues[b];
        return (static_cast<Extended>(b) - 128) / 8;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Reader in{data, size};
    const std::uint8_t setup = in.Byte();
    plotwerk::SetDecimalSeparator((setup & 0x80) ? ',' : '.');
    static const char* const kNames[] = {"x", "pi", "y", "X", "a_1", "sin", "", "é"};
    std::vector<std::string> names;
    for (int i = 0; i < (setup & 0x7); ++i)
        names.push_back(kNames[in.Byte() & 0x7]);
    std::vector<Extended> args;
    const std::size_t argCount = (setup >> 3) & 0x7;
    for (std::size_t i = 0; i < argCount; ++i)
        args.push_back(in.Value());
    const std::string text(reinterpret_cast<const char*>(in.data), in.size);

    plotwerk::TFormulaEngine engine;
    if (setup & 0x40) {
        engine.SetFormula(text);
        engine.SetVariables(names);
    } else {
        engine.Variables() = names;
        engine.SetFormula(text);
    }
    // A rejected formula never keeps a tree.
    if (engine.FormulaError && engine.Root())
        std::abort();

    const std::span<const Extended> view(args);
    const Outcome calc = Run([&] { return engine.Calc(view); });
    if (!engine.Root() && (calc.failure || calc.value != 0))
        std::abort();
    // The renderer's non-throwing form fails exactly where Calc throws and
    // otherwise gives the same value to the bit.
    Extended tried = 0;
    const bool ok = engine.TryCalc(view, tried);
    if (ok == bool(calc.failure) || (ok && !Same(calc, Outcome{nullptr, {}, tried})))
        std::abort();
    // The renderer's run of points: at each point what Calc gives there,
    // for a run of the fuzzed values (and a few more, to cross the engine's
    // batches) put in for one variable.
    if (!args.empty()) {
        const std::size_t index = setup & 0x1 ? args.size() - 1 : 0;
        std::vector<Extended> xs;
        for (int round = 0; round < 5; ++round)
            for (const Extended v : args)
                xs.push_back(round % 2 ? v : v * (round + 1) - round);
        std::vector<Extended> ys(xs.size());
        std::unique_ptr<bool[]> defined(new bool[xs.size()]);
        engine.TryCalcSpan(view, index, xs, ys, {defined.get(), xs.size()});
        std::vector<Extended> point = args;
        for (std::size_t i = 0; i < xs.size(); ++i) {
            point[index] = xs[i];
            const Outcome at = Run([&] { return engine.Calc(std::span<const Extended>(point)); });
            if (defined[i] == bool(at.failure))
                std::abort();
            if (!Same(at.failure ? Outcome{nullptr, {}, 0} : at, Outcome{nullptr, {}, ys[i]}))
                std::abort();
        }
    }
    // The plain tree walk recurses and is only run on trees it can handle.
    if (engine.Root() && plotwerk::TreeDepth(engine.Root()) < 2000) {
        const Outcome plain = Run([&] { return plotwerk::formula::EvalTree(engine.Root(), view); });
        if (!Same(calc, plain))
            std::abort();
        // Evaluation changes nothing: a second run gives the same.
        if (!Same(calc, Run([&] { return engine.Calc(view); })))
            std::abort();
    }
    plotwerk::SetDecimalSeparator('.');
    return 0;
}
