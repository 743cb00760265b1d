// The compiled evaluator against the plain tree walk, and TryCalc against
// Calc: for every formula and argument the same value to the bit, or the
// same failure. The formulas cover each fused operand form, the power forms
// and deep spill stacks; the arguments include the values where only the
// checked run can decide.
#include "formula_test_support.h"

#include "formula/formula_tree_eval.h"

#include <QtTest>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

using namespace plotwerk;
using namespace plotwerk::test;

namespace {

// The infinities and the NaN are passed in as arguments, so rules such as inf - inf or NaN + 1 are
// exercised on inputs as well as on intermediate results.
constexpr Extended kInf = std::numeric_limits<Extended>::infinity();
constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();

// The values sit at the edges of the format and of the functions. 1e-4940 is denormal, 1e19 lies
// beyond 2^63, 1e4000 overflows when squared, and 11357 is the first integer whose exponential no
// longer fits. Both signs of zero are listed because 1/x and the bit comparison tell them apart.
const Extended kArguments[] = {
    0,     -0.0L,  1,       -1,       0.5L,  -0.5L,  2,    -2,    3,    1e-4940L,   1e-30L,
    1e19L, -1e19L, 1e4000L, -1e4000L, 11357, -11357, kInf, -kInf, kNaN, 1.0000001L, 0.999L};

// The name z is never declared, so "z+x" and "1/x+z" parse but fail when evaluated. The second can
// fail in two ways at x = 0, so it also pins down which failure comes first. The literals 1e5000
// and 2e6000 are too large for the format and 1e-5000 is too small, while the exponent 3000000000
// does not fit in 32 bits.
const char* const kFormulas[] = {
    "x+1",
    "1+x",
    "x-1",
    "1-x",
    "x*3",
    "3*x",
    "x/3",
    "3/x",
    "x+y",
    "y-x",
    "y/x",
    "x*y",
    "(x+1)*(x-1)",
    "(x+1)/(x-1)",
    "(x*x)-(y*y)",
    "2-(x*x)",
    "2/(x*x)",
    "y/(x-1)",
    "x/(y-y)",
    "-x",
    "-(x*y)+1",
    "x^2",
    "x^3",
    "x^(-1)",
    "x^(-2)",
    "x^0",
    "x^0.5",
    "x^(-0.5)",
    "x^1e10",
    "x^3000000000",
    "x^y",
    "y^x",
    "(x+1)^y",
    "2^x",
    "x^x",
    "sin(x)",
    "cos(x)",
    "tg(x)",
    "ctg(x)",
    "abs(x)",
    "sgn(x)",
    "sqrt(x)",
    "ln(x)",
    "exp(x)",
    "arcsin(x)",
    "arccos(x)",
    "arctg(x)",
    "arcctg(x)",
    "sh(x)",
    "ch(x)",
    "th(x)",
    "cth(x)",
    "h(x)",
    "log(x)",
    "(sin(x*y)*cos(x*y/2))*3",
    "x*x*x+2*x*x-x/4+7",
    "1e5000*x",
    "x+1e-5000",
    "z+x",
    "1/x+z",
    "exp(x)*exp(x)",
    "x*1e4000*1e4000-x",
    "ln(exp(x))/x",
    "sqrt(x)-sqrt(-x)",
    "0/x+1/x",
    "x*(x-1)*(x-2)/6",
    "y/(2-x)",
    "(x+1)-(y*3)",
    "sqrt(x)/(x*y)",
    "1-(x/y)",
    "x+(2+3)",
    "x*x+2*x+1",
    "(x+1)/(x-11)",
    "((x*0.5+2)*x-3)*x+1",
    "-(x-y)/(y+x)",
    "x*2e6000+1e5000",
    "sqrt(y)*ln(x)",
    "(x^y)^0.5",
    "(x/3-2)/y*x",
    "(x*1e4000+1)*y-2",
    "(y-x/0)*x",
    "exp(x)/(x*y)",
    "1/(x-1e3000)",
    "x^1",
    "x^4",
    "(x*y)^4",
};

// Builds a formula in which each level holds a product open while the quotient to its right is
// worked out. Spill(1) gives "(x*2+x)/(1+x)" and Spill(2) gives "(x*3+(x*2+x)/(1+x))/(1+x)", so
// the number of pending values grows with the depth.
std::string Spill(int depth)
{
    std::string s = "x";
    for (int i = 0; i < depth; ++i)
        s = "(x*" + std::to_string(i + 2) + "+" + s + ")/(1+x)";
    return s;
}

// A null failure means that value holds the result. Otherwise failure names the exception class,
// message holds its text, and value stays 0 and means nothing.
struct Outcome2 {
    const std::type_info* failure = nullptr;
    Extended value = 0;
    std::string message;
};

// Turns a thrown failure into data, so that two evaluations can be compared side by side. Only
// EMathError and its subclasses are caught; any other exception leaves the test function and is
// reported by Qt Test.
template <typename F>
Outcome2 Run(F&& f)
{
    try {
        return {nullptr, f(), {}};
    } catch (const EMathError& e) {
        // Because e is caught by reference, typeid yields the class actually thrown, for example
        // EOverflow, not the base. Keeping the pointer is fine after the exception has gone, since
        // type_info objects live until the program ends.
        return {&typeid(e), 0, e.what()};
    }
}

std::string Describe(const Outcome2& o)
{
    if (o.failure)
        return o.message;
    char text[64];
    // Twenty-one significant digits are enough to tell any two numbers with a 64-bit mantissa
    // apart, so two values that differ in the last bit also print differently.
    std::snprintf(text, sizeof text, "%.21Lg", static_cast<long double>(o.value));
    return text;
}

// Failures match only if both the exception class and the message agree, and a failure never
// matches a value. Two NaNs count as equal whatever their sign or payload.
bool Same(const Outcome2& a, const Outcome2& b)
{
    if (a.failure || b.failure)
        return a.failure && b.failure && *a.failure == *b.failure && a.message == b.message;
    if (isnan(a.value) || isnan(b.value))
        return isnan(a.value) && isnan(b.value);
    // Comparing bytes keeps 0 and -0 distinct, which == would not. An x87 extended number occupies
    // ten bytes; anything stored after them is padding with no defined content and must stay out
    // of the comparison.
    return std::memcmp(&a.value, &b.value, 10) == 0;
}

} // namespace

// Each test sets one formula and sends the same arguments down two routes, so no expected values
// are written down for the table. The chain of comparison is tree walk to Calc, Calc to TryCalc,
// and TryCalc to TryCalcSpan; a mistake shared by all of them would have to be caught by tests
// with fixed values.
class TstFormulaCompiled : public QObject {
    Q_OBJECT

private slots:
    void matchesTreeWalk_data()
    {
        QTest::addColumn<QString>("text");
        for (const char* f : kFormulas)
            QTest::newRow(f) << QString::fromUtf8(f);
        QTest::newRow("spill 40") << QString::fromStdString(Spill(40));
    }

    void matchesTreeWalk()
    {
        QFETCH(QString, text);
        TFormulaEngine engine;
        engine.SetVariables({"x", "y"});
        engine.SetFormula(text.toStdString());
        // Without this check a formula that did not parse would give the tree walk nothing to
        // evaluate.
        QVERIFY(engine.Root());
        for (Extended x : kArguments) {
            // With the 22 values of x this makes 66 points per formula. The infinite y makes
            // "x/(y-y)" hit inf - inf, where the finite ones divide by zero.
            for (Extended y : {Extended{3}, Extended{-0.25L}, kInf}) {
                const Extended args[] = {x, y};
                const Outcome2 compiled = Run([&] { return engine.Calc(args); });
                const Outcome2 plain = Run([&] { return formula::EvalTree(engine.Root(), args); });
                // The failure text shows x and y as doubles, so 1e4000 appears as inf and 1e-4940
                // as 0. The results themselves are printed in full precision.
                if (!Same(compiled, plain))
                    QFAIL(qPrintable(
                        QString::asprintf("x=%g y=%g: compiled %s, tree %s", static_cast<double>(x),
                                          static_cast<double>(y), Describe(compiled).c_str(),
                                          Describe(plain).c_str())));
            }
        }
    }

    // The unparsable row is added here and not to the shared table, because matchesTreeWalk
    // insists on a root.
    void tryCalcMatchesCalc_data()
    {
        matchesTreeWalk_data();
        QTest::newRow("unparsable") << QStringLiteral("x+");
    }

    // Also with fewer arguments than variables: the failures that only the
    // checked run reports. A failure leaves the caller's value as it was.
    void tryCalcMatchesCalc()
    {
        QFETCH(QString, text);
        TFormulaEngine engine;
        engine.SetVariables({"x", "y"});
        engine.SetFormula(text.toStdString());
        // An arbitrary value that the formulas are not expected to produce, so that a write on the
        // failing path shows up.
        constexpr Extended kUntouched = -12345.6789L;
        for (Extended x : kArguments) {
            for (Extended y : {Extended{3}, Extended{-0.25L}, kInf}) {
                const Extended all[] = {x, y};
                for (std::size_t count : {2, 1, 0}) {
                    // The span is a prefix of the array: with a count of 1 only x is passed, so
                    // "x+y" has to fail while "x+1" still has a value.
                    const std::span<const Extended> args(all, count);
                    const Outcome2 thrown = Run([&] { return engine.Calc(args); });
                    Extended value = kUntouched;
                    const bool ok = engine.TryCalc(args, value);
                    const Extended expected = thrown.failure ? kUntouched : thrown.value;
                    // ok must be the opposite of "Calc threw", so equality here is the mismatch.
                    // The value is compared byte by byte, and unlike in Same this holds a NaN to
                    // the same sign and payload too.
                    if (ok == (thrown.failure != nullptr) ||
                        std::memcmp(&value, &expected, 10) != 0)
                        QFAIL(qPrintable(
                            QString::asprintf("x=%g y=%g args=%zu: Calc %s, TryCalc %s %.21Lg",
                                              static_cast<double>(x), static_cast<double>(y), count,
                                              Describe(thrown).c_str(), ok ? "true" : "false",
                                              static_cast<long double>(value))));
                }
            }
        }
    }

    void spanMatchesTryCalc_data() { tryCalcMatchesCalc_data(); }

    // A run of points through TryCalcSpan gives at every point what TryCalc
    // gives there, and 0 where it fails: long enough to cross batches, with
    // undefined and raising points amid good ones, varying x or y, and with
    // the varying variable beyond the arguments passed.
    void spanMatchesTryCalc()
    {
        QFETCH(QString, text);
        TFormulaEngine engine;
        engine.SetVariables({"x", "y"});
        engine.SetFormula(text.toStdString());
        std::vector<Extended> xs;
        // Four rounds over the 22 arguments give 88 points. Odd rounds take them as they are, even
        // rounds shift them: 2 becomes 1.5 in round 0 and 3.5 in round 2, so good and failing
        // points fall at different places in a batch.
        for (int round = 0; round < 4; ++round)
            for (Extended x : kArguments)
                xs.push_back(round % 2 ? x : x * 0.75L + round);
        for (Extended other : {Extended{3}, Extended{-0.25L}, kInf}) {
            for (std::size_t index : {0, 1}) {
                for (std::size_t count : {2, 1, 0}) {
                    Extended all[] = {other, other};
                    const std::span<const Extended> args(all, count);
                    // Prefilled with -1, so that a failed point the span call skipped is not
                    // mistaken for the 0 it has to write.
                    std::vector<Extended> ys(xs.size(), -1);
                    // A plain array is used because std::vector<bool> packs its elements and
                    // cannot be viewed as a span of bool.
                    std::unique_ptr<bool[]> defined(new bool[xs.size()]);
                    engine.TryCalcSpan(args, index, xs, ys, {defined.get(), xs.size()});
                    for (std::size_t i = 0; i < xs.size(); ++i) {
                        // args is a view of all, so this write changes what TryCalc sees. When
                        // index is not below count the variable has no argument, and both calls
                        // must cope with that in the same way.
                        if (index < count)
                            all[index] = xs[i];
                        // TryCalc leaves its output alone on failure, so starting from 0 at every
                        // point yields exactly what the span call must store there.
                        Extended value = 0;
                        const bool ok = engine.TryCalc(args, value);
                        if (ok != defined[i] || std::memcmp(&value, &ys[i], 10) != 0)
                            QFAIL(qPrintable(QString::asprintf(
                                "point %zu (x=%g) index=%zu args=%zu: TryCalc %s %.21Lg, span %s "
                                "%.21Lg",
                                i, static_cast<double>(xs[i]), index, count, ok ? "true" : "false",
                                static_cast<long double>(value), defined[i] ? "true" : "false",
                                static_cast<long double>(ys[i]))));
                    }
                }
            }
        }
    }

    // Long chains and deep nesting: the compiled forms have no recursion,
    // and a spill stack beyond the fast run's limit runs checked.
    void deepPrograms()
    {
        TFormulaEngine engine;
        engine.SetVariables({"x"});
        std::string chain = "x";
        for (int i = 0; i < 100000; ++i)
            chain += "+x";
        engine.SetFormula(chain);
        const Extended two[] = {2};
        // The chain holds 100001 times x, which at x = 2 makes 200002.
        QCOMPARE(engine.Calc(two), 200002.0L);

        std::string nested = "x";
        for (int i = 0; i < 200; ++i)
            nested = "x+(" + nested + ")*1";
        engine.SetFormula(nested);
        QVERIFY(engine.Root());
        // Each of the 200 levels adds one x to the innermost one, so the sum is 201 * 2 = 402.
        QCOMPARE(engine.Calc(two), 402.0L);
        const Extended huge[] = {1e4931L};
        // The largest extended number is about 1.19e4932, so the sum of 1e4931 terms still fits at
        // eleven and overflows at the twelfth, deep inside the nesting.
        QVERIFY_THROWS_EXCEPTION(EOverflow, engine.Calc(huge));
    }

    // Flags left raised by earlier arithmetic outside the engine must not
    // turn a good point into a failure, and a failure must not stick.
    void staleFlagsIgnored()
    {
        // volatile keeps the compiler from folding the divisions, so they run and raise the
        // invalid and the divide-by-zero flag in the floating-point unit, where flags stay set
        // until cleared.
        volatile long double zero = 0;
        volatile long double junk = zero / zero;
        junk = 1 / zero;
        (void)junk;
        TFormulaEngine engine;
        engine.SetVariables({"x"});
        engine.SetFormula("x*x+1");
        const Extended two[] = {2};
        QCOMPARE(engine.Calc(two), 5.0L);
        const Extended huge[] = {1e3000L};
        QVERIFY_THROWS_EXCEPTION(EOverflow, engine.Calc(huge));
        // The same engine and formula as before the overflow, so a flag left over from that
        // failure would show here.
        QCOMPARE(engine.Calc(two), 5.0L);
    }
};

// Runs the slots under a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TstFormulaCompiled)
#include "tst_compiled.moc"
