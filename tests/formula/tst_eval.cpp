// Evaluation: the value or the failure of every operation and function at
// ordinary, edge and failing points, and the power rule step by step.
#include "formula_test_support.h"

#include "formula/decimal_separator.h"

#include <QtTest>
#include <cmath>
#include <cstdio>
#include <limits>

using namespace plotwerk;
using namespace plotwerk::test;

// Needed for Extended to travel through the test table's columns. The macro has to stand at global
// scope and before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(plotwerk::Extended)

namespace {

constexpr Extended kInf = std::numeric_limits<Extended>::infinity();
constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();
constexpr Extended kMax = std::numeric_limits<Extended>::max();
// The smallest positive extended number, about 3.645e-4951; one row reads it back from a decimal
// literal.
constexpr Extended kDenormMin = std::numeric_limits<Extended>::denorm_min();
// Relative tolerance for values that the library rounds.
constexpr Extended kUlps = 4 * std::numeric_limits<Extended>::epsilon();
// A tolerance of 0 makes values() compare with ==, which accepts 0 for -0, so these rows do not
// check the sign of a zero.
constexpr Extended kExact = 0;

// The order of the streamed values must match the order of the columns in values_data. The row
// name shows x as a double, so 1e3000 reads as inf and 1e-3000 as 0 in the test log.
void AddRow(const char* text, Extended x, Outcome outcome, Extended value = 0,
            Extended tolerance = kExact)
{
    QTest::addRow("%s @ %g", text, static_cast<double>(x))
        << QString::fromUtf8(text) << x << outcome << value << tolerance;
}

} // namespace

// Most of the expectations are rows of one table, which values() runs on a fresh engine each; the
// remaining slots cover what a row cannot express, such as the message text, repeated evaluation
// or the number of arguments.
class TstFormulaEval : public QObject {
    Q_OBJECT

private slots:
    // The decimal separator is shared by all engines. Qt Test calls this after every test function
    // and every row, even a failed one, so the comma set in commaLiterals cannot leak into later
    // tests.
    void cleanup() { SetDecimalSeparator('.'); }

    void values_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Extended>("x");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<Extended>("value");
        QTest::addColumn<Extended>("tolerance");
        const auto V = Outcome::Value;
        const auto I = Outcome::Invalid;
        const auto Z = Outcome::ZeroDivide;
        const auto O = Outcome::Overflow;
        const auto C = Outcome::Convert;

        // The four operations and their failures.
        AddRow("x+1", 2, V, 3);
        AddRow("x-0.5", 2, V, 1.5L);
        AddRow("x*3", 2, V, 6);
        AddRow("1/x", 4, V, 0.25L);
        AddRow("1/x", 0, Z);
        // 0/0 is an invalid operation, while any other finite number divided by zero is a zero
        // division.
        AddRow("0/x", 0, I);
        AddRow("x*x", 1e3000L, O);
        AddRow("x+x", kMax, O);
        AddRow("-x-x", kMax, O);
        AddRow("x/0.5", kMax, O);
        // A result too small for the format becomes 0 without a failure; only overflow is
        // reported.
        AddRow("x*x", 1e-3000L, V, 0);
        AddRow("x-x", kInf, I);
        AddRow("x*0", kInf, I);
        AddRow("x+1", kInf, V, kInf);
        // Infinity divided by zero is an exact infinity under IEEE 754 and raises nothing, unlike
        // 1/0.
        AddRow("x/0", kInf, V, kInf);
        AddRow("-x", 2, V, -2);
        // Literals, variables, precedence in values.
        AddRow("-2^2", 0, V, 4);
        AddRow("- 2^2", 0, V, -4);
        AddRow("0-2^2", 0, V, -4);
        AddRow("-x^2", 3, V, -9);
        // Powers group from the left: (2^3)^2 = 64, where grouping from the right would give 512.
        AddRow("2^3^2", 0, V, 64);
        AddRow("2*(-3)", 0, V, -6);
        AddRow("-+x", 2, V, -2);
        AddRow("1e3", 0, V, 1000);
        AddRow("2.5e-1", 0, V, 0.25L);
        AddRow("1e5000", 0, C);
        // An unreadable literal fails only when evaluation reaches it, from left to right. Here
        // 1/0 comes first and wins; in the next row the literal does.
        AddRow("1/0+1e5000", 0, Z);
        AddRow("1e5000+1/0", 0, C);
        AddRow("1e-5000", 0, V, 0);
        AddRow("3.6451995318824746025e-4951", 0, V, kDenormMin);
        AddRow("pi", 0, V, kPi);
        // y is not among the variables set in values(), yet the formula is accepted and fails only
        // on evaluation.
        AddRow("y", 0, I);
        // Trigonometric functions and the reduction limit.
        AddRow("sin(x)", 0.5L, V, std::sin(0.5L));
        AddRow("cos(x)", 0.5L, V, std::cos(0.5L));
        // From a magnitude of 2^63 on, sin and cos give 0; the row with -9223372036854775808 pins
        // the limit itself. tg and ctg fail as invalid in that range.
        AddRow("sin(x)", 1e19L, V, 0);
        AddRow("cos(x)", 1e19L, V, 0);
        AddRow("cos(x)", -9223372036854775808.0L, V, 0);
        AddRow("sin(x)", kInf, I);
        AddRow("tg(x)", 0.5L, V, std::tan(0.5L));
        AddRow("tg(x)", 1e19L, I);
        AddRow("ctg(x)", 0.5L, V, 1 / Extended(std::tan(0.5L)));
        AddRow("ctg(x)", 0, Z);
        AddRow("ctg(x)", 1e19L, I);
        // The tangent of so small an angle is the angle itself, and its reciprocal 1e4940 exceeds
        // the largest extended number.
        AddRow("ctg(x)", 1e-4940L, O);
        // Sign, absolute value, unit step.
        AddRow("abs(x)", -2.5L, V, 2.5L);
        AddRow("sgn(0)", 0, V, 0);
        AddRow("sign(-3)", 0, V, -1);
        AddRow("sgn(x)", 1e-4950L, V, 1);
        AddRow("h(0)", 0, V, 1);
        AddRow("heaviside(0)", 0, V, 1);
        AddRow("h(-0.5)", 0, V, 0);
        // Roots, logarithms, exponential.
        AddRow("sqrt(x)", 2, V, std::sqrt(2.0L));
        AddRow("sqrt(x)", -1, I);
        AddRow("sqrt(x)", 0, V, 0);
        AddRow("ln(x)", 1, V, 0);
        AddRow("ln(x)", 0, Z);
        AddRow("ln(x)", -1, I);
        AddRow("log(1000)", 0, V, 3, kUlps);
        AddRow("log(x)", 0, Z);
        AddRow("log(x)", -1, I);
        AddRow("exp(11356)", 0, V, std::exp(11356.0L));
        // The logarithm of the largest extended number is about 11356.52, so 11356 still fits and
        // 11357 does not.
        AddRow("exp(11357)", 0, O);
        AddRow("exp(-20000)", 0, V, 0);
        // Arc functions.
        AddRow("arcsin(1)", 0, V, kPi / 2, kUlps);
        AddRow("arcsin(x)", 1.5L, I);
        AddRow("arcsin(x)", -1e4000L, I);
        AddRow("arccos(-1)", 0, V, kPi, kUlps);
        AddRow("arccos(1)", 0, V, 0);
        AddRow("arccos(x)", 1.0000001L, I);
        AddRow("arctg(1)", 0, V, kPi / 4, kUlps);
        AddRow("arctan(1)", 0, V, kPi / 4, kUlps);
        // Half of pi with the mantissa of kPi and the exponent one lower, expected to the bit.
        AddRow("arcctg(0)", 0, V, 0xC90FDAA22168C235p-63L);
        // arcctg has its values between 0 and pi, so a negative argument leads to 3/4 pi and not
        // to -pi/4.
        AddRow("arcctg(-1)", 0, V, 3 * kPi / 4, kUlps);
        // Hyperbolic functions: two separate exponentials, each rounded to
        // an extended number before they are combined (long double may be
        // wider than Extended).
        AddRow("sh(x)", 1, V, (Extended(std::exp(1.0L)) - Extended(std::exp(-1.0L))) / 2);
        AddRow("ch(x)", 1, V, (Extended(std::exp(1.0L)) + Extended(std::exp(-1.0L))) / 2);
        AddRow("sinh(x)", -12000, O);
        AddRow("cosh(x)", 12000, O);
        AddRow("th(x)", 20, V, std::tanh(20.0L), kUlps);
        // The true value is practically 1, but the exponential of 20000 overflows before the
        // quotient is formed.
        AddRow("tanh(x)", 20000, O);
        AddRow("cth(x)", 1, V, 1 / std::tanh(1.0L), kUlps);
        AddRow("coth(x)", 0, Z);
        // For so small an x both exponentials round to 1, their difference is 0, and the division
        // by it fails.
        AddRow("cth(x)", 1e-30L, Z);
        AddRow("cth(x)", 20000, O);
        // Power: exponent 0, zero base, integral exponent, e^(p ln b).
        AddRow("0^0", 0, V, 1);
        // Even a NaN base gives 1, so the zero exponent has to be handled before the base is
        // looked at.
        AddRow("x^0", kNaN, V, 1);
        AddRow("0^2", 0, V, 0);
        AddRow("0^0.5", 0, V, 0);
        AddRow("0^(-1)", 0, Z);
        AddRow("0^(-0.5)", 0, Z);
        AddRow("(-2)^3", 0, V, -8);
        AddRow("(-2)^(-1)", 0, V, -0.5L);
        AddRow("2^(-1)", 0, V, 0.5L);
        AddRow("2^10", 0, V, 1024);
        // The exponent is not integral, which leaves only the route through the logarithm, and
        // that is undefined for a negative base.
        AddRow("(-8)^0.5", 0, I);
        AddRow("2^0.5", 0, V, std::sqrt(2.0L), kUlps);
        AddRow("2^16383", 0, V, 0x1p16383L);
        AddRow("2^16384", 0, O);
        AddRow("x^2", 1e-3000L, V, 0);
        // The square 1e-6000 underflows to 0 and its reciprocal is then a zero division. With
        // exponent -1, in the next row, nothing underflows and the reciprocal overflows instead.
        AddRow("x^(-2)", 1e-3000L, Z);
        AddRow("x^(-1)", 1e-4940L, O);
        AddRow("2^x", 16384.5L, O);
        // This exponent exceeds 2147483647, the largest 32-bit integer. The last two rows use that
        // limit itself, which is odd, so a base of -1 keeps its sign.
        AddRow("x^3000000000", 1, V, 1);
        AddRow("x^3000000000", 2, O);
        AddRow("x^2147483647", -1, V, -1);
        AddRow("x^(-2147483647)", -1, V, -1);
    }

    void values()
    {
        QFETCH(QString, text);
        QFETCH(Extended, x);
        QFETCH(Outcome, outcome);
        QFETCH(Extended, value);
        QFETCH(Extended, tolerance);
        TFormulaEngine engine;
        engine.SetVariables({"x", "pi"});
        engine.SetFormula(text.toStdString());
        // Checked for failing rows as well: each formula in the table must parse, and its failure
        // may come only from evaluation.
        QVERIFY(!engine.FormulaError);
        QVERIFY(engine.Root());
        const Extended args[] = {x, kPi};
        const Result r = Evaluate(engine, args);
        QCOMPARE(r.outcome, outcome);
        if (outcome != Outcome::Value)
            return;
        // An infinite expectation needs ==, because inf - inf is NaN and would fail the tolerance
        // test even for the right result.
        const bool ok = (isinf(value) || tolerance == 0)
                            ? r.value == value
                            : fabs(r.value - value) <= tolerance * fabs(value);
        if (!ok) {
            char message[128];
            std::snprintf(message, sizeof message, "got %.21Lg, expected %.21Lg",
                          static_cast<long double>(r.value), static_cast<long double>(value));
            QFAIL(message);
        }
    }

    void messages()
    {
        TFormulaEngine engine;
        engine.SetVariables({"x"});
        const Extended zero[] = {0};
        // The literal's message quotes the text as written, including a minus that belongs to the
        // number.
        const std::pair<const char*, const char*> cases[] = {
            {"0/x", "Ungültige Gleitkommaoperation"},
            {"1/x", "Gleitkomma-Division durch null"},
            {"exp(12000)", "Gleitkomma-Überlauf"},
            {"1e5000", "„1e5000“ ist kein gültiger Gleitkommawert"},
            {"-1e5000", "„-1e5000“ ist kein gültiger Gleitkommawert"},
        };
        for (const auto& [text, message] : cases) {
            engine.SetFormula(text);
            QCOMPARE(Evaluate(engine, zero).message, std::string(message));
        }
        // Every failure is an EMathError; the tree survives it.
        engine.SetFormula("1/x");
        QVERIFY_THROWS_EXCEPTION(EMathError, engine.Calc(zero));
        const Extended two[] = {2};
        QCOMPARE(engine.Calc(two), 0.5L);
    }

    // A literal beyond the range fails on every evaluation, not just the first.
    void literalFailsEveryTime()
    {
        TFormulaEngine engine;
        // The factor 0 must not hide the failing literal.
        engine.SetFormula("1e5000*0");
        for (int i = 0; i < 3; ++i)
            QCOMPARE(Evaluate(engine, {}).outcome, Outcome::Convert);
    }

    // Variable indices outside the passed array fail without reading it.
    void variableOutsideArgs()
    {
        TFormulaEngine engine;
        engine.SetVariables({"a", "b"});
        engine.SetFormula("a+b");
        const Extended one[] = {1};
        QCOMPARE(Evaluate(engine, one).outcome, Outcome::Invalid);
        QCOMPARE(Evaluate(engine, {}).outcome, Outcome::Invalid);
        // Surplus arguments are ignored: a + b = 1 + 2, and 99 is not used.
        const Extended many[] = {1, 2, 99};
        QCOMPARE(engine.Calc(many), 3.0L);
    }

    void commaLiterals()
    {
        // Set before SetFormula, so the comma is in force when the literals are read. 0.5 and 0.25
        // are exact in binary, and so is their sum.
        SetDecimalSeparator(',');
        TFormulaEngine engine;
        engine.SetFormula("0,5+2,5e-1");
        QCOMPARE(engine.Calc({}), 0.75L);
    }

    // The three default terms of the main window.
    void defaultTerms()
    {
        TFormulaEngine engine;
        engine.SetVariables({"x", "pi"});
        const Extended at[] = {0.5L, kPi};
        engine.SetFormula("(sin(x*pi)*cos(x*pi/2))*3");
        // The expected value repeats the formula's operations in the same order, so that both
        // sides round alike; at x = 0.5 it is about 2.1213.
        QCOMPARE(engine.Calc(at), sin(0.5L * kPi) * cos(0.5L * kPi / 2) * 3);
        engine.SetFormula("sqrt(x)");
        QCOMPARE(engine.Calc(at), std::sqrt(0.5L));
        const Extended negative[] = {-0.5L, kPi};
        QCOMPARE(Evaluate(engine, negative).outcome, Outcome::Invalid);
        engine.SetFormula("abs(x)");
        QCOMPARE(engine.Calc(negative), 0.5L);
    }
};

QTEST_GUILESS_MAIN(TstFormulaEval)
#include "tst_eval.moc"
