// Derivative texts: the readable text for a table of formulas, that every
// text reads back as a formula whose values match a central difference of
// f (and of f' for the second derivative), and what has no derivative.
#include "analysis/derivative.h"

#include "formula/decimal_separator.h"
#include "formula/formula_engine.h"

#include <QtTest>
#include <array>
#include <cmath>

using namespace plotwerk;
using plotwerk::analysis::DerivativeText;

namespace {

// Pi is given as a 64-bit significand in hex, so no decimal conversion takes part; decimal digits
// would first have to be rounded on reading.
const Extended kPi = Extended(0xC90FDAA22168C235p-62L);

// The arguments go by position: x first, then pi, the order in which matchDifferences names the
// engine's variables. Swapping either list alone would evaluate every formula at the wrong values.
// The result is false where the formula has no value at x.
bool Value(TFormulaEngine& engine, Extended x, Extended& y)
{
    const std::array<Extended, 2> args{x, kPi};
    return engine.TryCalc(args, y);
}

// The central difference of the formula at x, or NaN where it fails.
Extended Difference(TFormulaEngine& engine, Extended x)
{
    // The step is 2^-20, about 1e-6, and grows with |x| beyond 1. The error of a central
    // difference goes with h^2, here about 1e-12 times the third derivative, which stays far below
    // the 1e-7 allowed in matchDifferences.
    const Extended h = ldexp(Extended(1), -20) * fmax(Extended(1), fabs(x));
    Extended a = 0, b = 0;
    // Both neighbours are needed, so one undefined side already gives NaN, and the caller skips
    // that point.
    if (!Value(engine, x + h, a) || !Value(engine, x - h, b))
        return std::numeric_limits<Extended>::quiet_NaN();
    return (a - b) / (2 * h);
}

} // namespace

class TstDerivative : public QObject {
    Q_OBJECT

private slots:
    void texts_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("derivative");
        // The formula doubles as the name of its row, so a failure shows which formula it was.
        const auto row = [](const char* f, const char* d) {
            QTest::newRow(f) << QString::fromLatin1(f) << QString::fromLatin1(d);
        };
        row("5", "0");
        row("pi*x", "pi");
        row("x+0", "1");
        // The term with factor 0 vanishes, and the factor 1 and the exponent 1 leave no trace in
        // the text.
        row("0*x+1*x^1", "1");
        row("-x", "-1");
        row("x^2", "2*x");
        row("x^3-3*x", "3*x^2-3");
        row("x^(-2)", "-2*x^(-3)");
        row("x^0.5", "0.5*x^(-0.5)");
        // A number as exponent is lowered by one, as in x^3 giving 3*x^2, but pi is a name and not
        // folded, so the power is divided by x instead.
        row("x^pi", "pi*x^pi/x");
        row("2^x", "2^x*ln(2)");
        row("x^x", "x^x*(ln(x)+x/x)");
        row("1/x", "-(1/x^2)");
        row("x*sin(x)", "sin(x)+x*cos(x)");
        row("sin(x)/x", "(cos(x)*x-sin(x))/x^2");
        row("sin(x)", "cos(x)");
        row("cos(x)", "-sin(x)");
        row("tg(x)", "1/cos(x)^2");
        row("ctg(x)", "-(1/sin(x)^2)");
        row("abs(x)", "sgn(x)");
        row("sgn(x)", "0");
        row("h(x)", "0");
        row("sqrt(x)", "1/(2*sqrt(x))");
        row("ln(x)", "1/x");
        row("log(x)", "1/(x*ln(10))");
        row("exp(-x^2)", "-(2*exp(-x^2)*x)");
        row("arcsin(x)", "1/sqrt(1-x^2)");
        row("arccos(x)", "-(1/sqrt(1-x^2))");
        row("arctg(x)", "1/(1+x^2)");
        row("arcctg(x)", "-(1/(1+x^2))");
        row("sh(x)", "ch(x)");
        row("ch(x)", "sh(x)");
        row("th(x)", "1/ch(x)^2");
        row("cth(x)", "-(1/sh(x)^2)");
        row("sin(2*x)", "2*cos(2*x)");
        row("sin(x/2)*0.5", "0.5*(cos(x/2)/2)");
        row("(x-1)^2", "2*(x-1)");
        // A minus before a number belongs to the number: -2^2 is (-2)^2, and the text needs the
        // parentheses to say so. Before x it negates the whole power, as the row for exp(-x^2)
        // shows.
        row("-2^2*x", "(-2)^2");
        row("x*1e30", "1e+30");
    }

    void texts()
    {
        QFETCH(QString, formula);
        QFETCH(QString, derivative);
        const auto text = DerivativeText(formula.toStdString());
        QVERIFY(text);
        QCOMPARE(QString::fromStdString(*text), derivative);
    }

    // f' and f'' read back and agree with a central difference of the order
    // below at points where the formula is smooth.
    void matchDifferences_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QList<double>>("xs");
        const QList<double> wide{-2.5, -0.7, 0.3, 1.9};
        const QList<double> positive{0.3, 0.8, 1.7, 3.1};
        const QList<double> unit{-0.8, -0.2, 0.4, 0.9};
        const auto row = [](const char* f, const QList<double>& xs) {
            QTest::newRow(f) << QString::fromLatin1(f) << xs;
        };
        row("x^3-3*x+1", wide);
        row("(sin(x*pi)*cos(x*pi/2))*3", wide);
        row("exp(-x^2)/(1+x^2)", wide);
        row("tg(x)+ctg(x)", unit);
        row("abs(x-0.1)*sgn(x)+h(x)*x^2", wide);
        row("sqrt(x)*ln(x)+log(x)", positive);
        row("x^x+2^x+x^pi+x^(-1.5)", positive);
        row("arcsin(x)+arccos(x/2)*arctg(x)-arcctg(3*x)", unit);
        row("sh(x)*ch(x)-th(x)+cth(x)", wide);
        row("-x^2*(x-1)/(x+3)", wide);
        row("ln(abs(sin(x)))", wide);
    }

    void matchDifferences()
    {
        QFETCH(QString, formula);
        QFETCH(QList<double>, xs);
        std::array<TFormulaEngine, 3> engines;
        std::string text = formula.toStdString();
        // Engine 0 holds f, engine 1 f' and engine 2 f''. Each derivative is made from the text of
        // the one before, so f'' exists only if the text of f' can be parsed again. The last round
        // has nothing left to derive.
        for (int order = 0; order < 3; ++order) {
            auto& engine = engines[static_cast<std::size_t>(order)];
            engine.Variables() = {"x", "pi"};
            engine.SetFormula(text);
            QVERIFY2(!engine.FormulaError && engine.Root() && !engine.Fault(), text.c_str());
            if (order < 2) {
                const auto next = DerivativeText(text);
                QVERIFY(next);
                text = *next;
            }
        }
        int compared = 0;
        for (double x : xs) {
            for (int order = 1; order < 3; ++order) {
                Extended exact = 0;
                // Order 1 sets f' against differences of f, and order 2 sets f'' against
                // differences of f', not against second differences of f, which would lose far
                // more digits.
                const Extended estimate = Difference(engines[order - 1], x);
                if (isnan(estimate))
                    continue;
                // Where the lower order has values on both sides of x, the derivative must have
                // one at x too.
                QVERIFY2(Value(engines[static_cast<std::size_t>(order)], x, exact),
                         qPrintable(QString("order %1 undefined at %2").arg(order).arg(x)));
                // The tolerance is absolute up to a derivative of 1 and relative above it: 1e-7
                // for 0.5, but 1e-5 for 100.
                const Extended tolerance = 1e-7L * fmax(Extended(1), fabs(exact));
                QVERIFY2(fabs(exact - estimate) <= tolerance,
                         qPrintable(QString("order %1 at %2: %3 against %4")
                                        .arg(order)
                                        .arg(x)
                                        .arg(double(exact))
                                        .arg(double(estimate))));
                ++compared;
            }
        }
        // Skipped points must not let a row pass unnoticed. Four points give up to eight
        // comparisons, of which at least four have to take place.
        QVERIFY(compared >= static_cast<int>(xs.size()));
    }

    // Numbers in the text always carry a point, whatever separator the
    // formula was typed with.
    void pointWhateverTheSeparator()
    {
        // The separator is shared state. It is set back before the first check, because a failing
        // QVERIFY returns at once and would leave the comma to the tests that follow.
        SetDecimalSeparator(',');
        const auto text = DerivativeText("1,5*x^2");
        SetDecimalSeparator('.');
        QVERIFY(text);
        // The factor 1.5 and the exponent 2 are multiplied into one number, 3.
        QCOMPARE(QString::fromStdString(*text), QString("3*x"));
        QCOMPARE(QString::fromStdString(*DerivativeText("0.25*x")), QString("0.25"));
    }

    void noDerivative_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::newRow("empty") << "";
        QTest::newRow("blank") << "   ";
        QTest::newRow("open") << "sin(x";
        QTest::newRow("operator") << "2+";
        QTest::newRow("unknown name") << "y*x";
        QTest::newRow("bad character") << "x#2";
    }

    void noDerivative()
    {
        QFETCH(QString, formula);
        QVERIFY(!DerivativeText(formula.toStdString()));
    }
};

QTEST_APPLESS_MAIN(TstDerivative)
#include "tst_derivative.moc"
