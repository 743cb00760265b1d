// Special points against closed forms: for each formula of the table every
// zero, extremum, inflection point and break is found, nothing else is,
// each x lies within a few units in the last place of the true point and
// inside its bracket, and simple zeros have brackets a few units wide.
// Then intersections, the limits of the lists and the entries a plot gets.
#include "analysis/special_points.h"

#include "formula/decimal_separator.h"
#include "formula/formula_engine.h"

#include <QtTest>
#include <array>
#include <numbers>
#include <vector>

using namespace plotwerk;
using namespace plotwerk::analysis;

namespace {

// The same bits as the pi that formulas get through Evaluate, so expected positions and computed
// values rest on one constant.
const Extended kPi = Extended(0xC90FDAA22168C235p-62L);

// One point a case expects. For a stretch X is the lower end and High the upper one; for the other
// kinds High is not looked at.
struct Expected {
    PointKind Kind;
    Extended X;
    bool Corner = false;
    Extended High = 0; // a stretch's other end
};

struct ExpectedBreak {
    BreakKind Kind;
    Extended X;
};

// One row of the table. Each list must be in ascending x, because the checks compare it with the
// found list position by position. Intercept is false where x = 0 lies outside the range or the
// formula has no value there, as with 1/x.
struct Case {
    const char* Name;
    const char* Formula;
    Extended Min, Max;
    std::vector<Expected> Zeros, Extrema, Inflections;
    std::vector<ExpectedBreak> Breaks;
    bool Intercept = true;
};

// The gap between |x| and the next larger Extended; 1e4000 only gives the direction. At 2 the gap
// is 2^-62, about 2.2e-19, and at 0 it is the smallest denormal number, so a tolerance built from
// it needs an extra term there.
Extended Ulp(Extended x)
{
    return fabs(nextafter(static_cast<long double>(fabs(x)), 1e4000L) - fabs(x));
}

// The kinds that the Zeros list holds. Their y is reported as exactly 0, while other kinds carry
// the computed value.
bool IsZeroKind(PointKind kind)
{
    return kind == PointKind::Crossing || kind == PointKind::Touch || kind == PointKind::Edge ||
           kind == PointKind::Stretch;
}

constexpr auto Cross = PointKind::Crossing;
constexpr auto Touch = PointKind::Touch;
constexpr auto Edge = PointKind::Edge;
constexpr auto Stretch = PointKind::Stretch;
constexpr auto Min = PointKind::Minimum;
constexpr auto Max = PointKind::Maximum;
constexpr auto Infl = PointKind::Inflection;

// The table is built on the first call and then shared. closedForms_data hands out positions in it
// and closedForms looks them up again, so both must see the same order.
const std::vector<Case>& Cases()
{
    // The cubic x^3-3*x is x*(x^2-3), which puts its outer roots at plus and minus this root of 3.
    const Extended r3 = sqrt(Extended(3)), pi = kPi;
    // Positions come from closed forms. The bell's second derivative is (4x^2-2)*exp(-x^2), 0 at
    // 1/sqrt(2) on either side. That of sin(x)^2 is 2*cos(2x), so the last inflection point before
    // 4 is 5*pi/4 = 3.93. Fractions are divided in Extended: a double 0.3 is off by some four
    // hundred units of the last place at that size, where the checks allow four.
    static const std::vector<Case> cases{
        {"simple roots", "x^2-4", -10, 10, {{Cross, -2}, {Cross, 2}}, {{Min, 0}}, {}, {}},
        {"double and simple root",
         "(x-1)^2*(x+2)",
         -10,
         10,
         {{Cross, -2}, {Touch, 1}},
         {{Max, -1}, {Min, 1}},
         {{Infl, 0}},
         {}},
        {"triple root", "(x-1)^3", -10, 10, {{Cross, 1}}, {}, {{Infl, 1}}, {}},
        {"cubic",
         "x^3-3*x",
         -10,
         10,
         {{Cross, -r3}, {Cross, 0}, {Cross, r3}},
         {{Max, -1}, {Min, 1}},
         {{Infl, 0}},
         {}},
        {"sine",
         "sin(x)",
         -10,
         10,
         {{Cross, -3 * pi},
          {Cross, -2 * pi},
          {Cross, -pi},
          {Cross, 0},
          {Cross, pi},
          {Cross, 2 * pi},
          {Cross, 3 * pi}},
         {{Min, -5 * pi / 2},
          {Max, -3 * pi / 2},
          {Min, -pi / 2},
          {Max, pi / 2},
          {Min, 3 * pi / 2},
          {Max, 5 * pi / 2}},
         {{Infl, -3 * pi},
          {Infl, -2 * pi},
          {Infl, -pi},
          {Infl, 0},
          {Infl, pi},
          {Infl, 2 * pi},
          {Infl, 3 * pi}},
         {}},
        {"tangent",
         "tg(x)",
         -2,
         2,
         {{Cross, 0}},
         {},
         {{Infl, 0}},
         {{BreakKind::Pole, -pi / 2}, {BreakKind::Pole, pi / 2}}},
        {"root at its domain's edge",
         "sqrt(x)",
         -1,
         4,
         {{Edge, 0}},
         {},
         {},
         {{BreakKind::GapEnd, 0}}},
        {"logarithm", "ln(x)", -1, 4, {{Cross, 1}}, {}, {}, {{BreakKind::GapEnd, 0}}, false},
        {"half circle",
         "sqrt(4-x^2)",
         -3,
         3,
         {{Edge, -2}, {Edge, 2}},
         {{Max, 0}},
         {},
         {{BreakKind::GapEnd, -2}, {BreakKind::GapStart, 2}}},
        {"corner", "abs(x)", -1, 2, {{Touch, 0}}, {{Min, 0, true}}, {}, {}},
        {"corner off the grid",
         "abs(x-1/3)",
         -1,
         2,
         {{Touch, Extended(1) / 3}},
         {{Min, Extended(1) / 3, true}},
         {},
         {}},
        {"sign", "sgn(x)", -1, 1, {{Cross, 0}}, {}, {}, {{BreakKind::Jump, 0}}},
        {"step without zero", "h(x)-0.5", -1, 1, {}, {}, {}, {{BreakKind::Jump, 0}}},
        {"step with no change of sign",
         "h(x-0.3)+1",
         -1,
         1,
         {},
         {},
         {},
         {{BreakKind::Jump, Extended(3) / 10}}},
        {"zero on a stretch", "h(x)*x", -2, 2, {{Stretch, -2, false, 0}}, {}, {}, {}},
        {"bell",
         "exp(-x^2)",
         -10,
         10,
         {},
         {{Max, 0}},
         {{Infl, -1 / sqrt(Extended(2))}, {Infl, 1 / sqrt(Extended(2))}},
         {}},
        {"zero at the range's start", "x^2-1", 1, 3, {{Cross, 1}}, {}, {}, {}, false},
        {"pole", "1/x", -1, 2, {}, {}, {}, {{BreakKind::Pole, 0}}, false},
        {"even pole", "1/(x-0.25)^2", -1, 2, {}, {}, {}, {{BreakKind::Pole, Extended(1) / 4}}},
        {"squared sine",
         "sin(x)^2",
         -4,
         4,
         {{Touch, -pi}, {Touch, 0}, {Touch, pi}},
         {{Min, -pi}, {Max, -pi / 2}, {Min, 0}, {Max, pi / 2}, {Min, pi}},
         {{Infl, -5 * pi / 4},
          {Infl, -3 * pi / 4},
          {Infl, -pi / 4},
          {Infl, pi / 4},
          {Infl, 3 * pi / 4},
          {Infl, 5 * pi / 4}},
         {}},
        {"no point at all", "exp(x)", -5, 5, {}, {}, {}, {}},
        {"undefined everywhere", "sqrt(x)", -3, -1, {}, {}, {}, {}, false},
    };
    return cases;
}

// The kind's numeric value is the index, without a range check. The names must therefore follow
// the order of PointKind, and a new kind needs a name here.
const char* KindName(PointKind k)
{
    static const char* names[] = {"crossing", "touch",   "edge",       "stretch",
                                  "minimum",  "maximum", "inflection", "intercept"};
    return names[static_cast<int>(k)];
}

// Each call parses the formula into an engine of its own, so the reference value owes nothing to
// the engines used in the search. It returns false where the formula has no value at x.
bool Evaluate(const char* formula, Extended x, Extended& y)
{
    TFormulaEngine engine;
    engine.Variables() = {"x", "pi"};
    engine.SetFormula(formula);
    const std::array<Extended, 2> args{x, kPi};
    return engine.TryCalc(args, y);
}

// x within a few units in the last place of the true point, and the true
// point (to that precision) inside the bracket.
void CheckPoints(const char* formula, const char* what, const std::vector<SpecialPoint>& found,
                 const std::vector<Expected>& expected)
{
    // Every found point is collected before the first check, so that a wrong count shows what was
    // found and not just how many.
    QString list;
    for (const SpecialPoint& s : found)
        list += QString(" %1@%2").arg(KindName(s.Kind)).arg(double(s.X), 0, 'g', 19);
    // The count comes first because the loop uses one index for both lists. A failure here leaves
    // only this helper; closedForms then goes on to its next list.
    QVERIFY2(found.size() == expected.size(), qPrintable(QString("%1: found%2").arg(what, list)));
    for (std::size_t i = 0; i < found.size(); ++i) {
        const SpecialPoint& s = found[i];
        const Expected& e = expected[i];
        const QString where = QString("%1 %2 at %3").arg(what).arg(i).arg(double(e.X), 0, 'g', 19);
        QVERIFY2(s.Kind == e.Kind, qPrintable(where + " is " + KindName(s.Kind)));
        QCOMPARE(s.Corner, e.Corner);
        // A stretch has no single x to compare. Its ends must match exactly, without tolerance,
        // and the checks on y and on the sign do not apply.
        if (e.Kind == Stretch) {
            QCOMPARE(s.Low, e.X);
            QCOMPARE(s.High, e.High);
            continue;
        }
        // Four units in the last place, about 8.7e-19 for a point at 2. For a point at 0 those
        // units are denormal and next to nothing, so the added constant sets the tolerance there.
        const Extended slack = 4 * Ulp(e.X) + 1e-4900L;
        QVERIFY2(fabs(s.X - e.X) <= slack,
                 qPrintable(where + QString(": x %1").arg(double(s.X), 0, 'g', 19)));
        QVERIFY2(s.Low <= s.X && s.X <= s.High, qPrintable(where + ": x outside bracket"));
        // The expected x is itself rounded, as each multiple of pi is, so it may lie just outside
        // a correct bracket. The slack on both sides covers that.
        QVERIFY2(s.Low - slack <= e.X && e.X <= s.High + slack,
                 qPrintable(where + ": true point outside bracket"));
        Extended y = 0;
        QVERIFY(Evaluate(formula, s.X, y));
        // A zero's y is 0 by definition, whatever rounding left there.
        QCOMPARE(s.Y, IsZeroKind(s.Kind) ? Extended(0) : y);
        // Only a simple crossing has to change sign. At a touch both sides have the same sign, and
        // at an edge one side has no value.
        if (s.Kind == Cross) {
            // No constant is added to the units here, so a bracket around a root at 0 may span
            // only four of the smallest steps.
            QVERIFY2(s.High - s.Low <= 4 * Ulp(e.X), qPrintable(where + ": bracket wide"));
            Extended lo = 0, hi = 0;
            QVERIFY(Evaluate(formula, s.Low, lo) && Evaluate(formula, s.High, hi));
            // An exact 0 at x settles the matter without a change of sign. Otherwise the ends must
            // have opposite signs, where a 0 at an end counts as either.
            QVERIFY2(y == 0 || (lo <= 0 && hi >= 0) || (lo >= 0 && hi <= 0),
                     qPrintable(where + ": no change of sign across the bracket"));
        }
    }
}

} // namespace

class TstSpecialPoints : public QObject {
    Q_OBJECT

private slots:
    void closedForms_data()
    {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < Cases().size(); ++i)
            QTest::newRow(Cases()[i].Name) << static_cast<int>(i);
    }

    void closedForms()
    {
        QFETCH(int, index);
        const Case& c = Cases()[static_cast<std::size_t>(index)];
        // With only the first field filled there is one function, its index is 1, and nothing
        // exists for it to intersect.
        const PlotPoints points = FindSpecialPoints({c.Formula, "", ""}, c.Min, c.Max);
        QCOMPARE(points.Functions.size(), std::size_t(1));
        const FunctionPoints& f = points.Functions[0];
        QCOMPARE(f.Index, 1);
        QVERIFY(f.Complete);
        CheckPoints(c.Formula, "zero", f.Zeros, c.Zeros);
        CheckPoints(c.Formula, "extremum", f.Extrema, c.Extrema);
        CheckPoints(c.Formula, "inflection", f.Inflections, c.Inflections);
        QString breaks;
        for (const Break& b : f.Breaks)
            breaks += QString(" %1@%2").arg(int(b.Kind)).arg(double(b.X), 0, 'g', 19);
        QVERIFY2(f.Breaks.size() == c.Breaks.size(), qPrintable("breaks:" + breaks));
        // The sizes were found equal just above, so one index serves both lists. Kinds are
        // compared as integers, and positions get the same slack as the points.
        for (std::size_t i = 0; i < f.Breaks.size(); ++i) {
            QCOMPARE(int(f.Breaks[i].Kind), int(c.Breaks[i].Kind));
            QVERIFY2(fabs(f.Breaks[i].X - c.Breaks[i].X) <= 4 * Ulp(c.Breaks[i].X) + 1e-4900L,
                     qPrintable("breaks:" + breaks));
        }
        // Presence is compared first, in both directions. The intercept is then read only where
        // the case expects one.
        QCOMPARE(f.YIntercept.has_value(), c.Intercept);
        if (c.Intercept) {
            Extended y = 0;
            QVERIFY(Evaluate(c.Formula, 0, y));
            QCOMPARE(f.YIntercept->X, Extended(0));
            QCOMPARE(f.YIntercept->Y, y);
            QCOMPARE(f.YIntercept->Kind, PointKind::Intercept);
        }
        QVERIFY(points.Intersections.empty());
    }

    // Every zero's y is exactly 0, where f as computed is not (which the
    // case asks of at least one of them); every other point's y is f there,
    // with the bound of rounding at that x.
    void heights_data()
    {
        // The ranges take in irrational roots such as pi, sqrt(2) and sqrt(3). No Extended equals
        // these, so f at the rounded root is usually a small number and not 0.
        QTest::addColumn<QString>("formula");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::newRow("sine") << "sin(x)" << -10.0 << 10.0;
        QTest::newRow("root of two") << "x^2-2" << -4.0 << 4.0;
        QTest::newRow("cosine") << "cos(x)" << -5.0 << 5.0;
        QTest::newRow("cubic") << "x^3-3*x" << -3.0 << 3.0;
    }

    void heights()
    {
        QFETCH(QString, formula);
        QFETCH(double, min);
        QFETCH(double, max);
        const std::string f = formula.toStdString();
        const PlotPoints points = FindSpecialPoints({f, "", ""}, min, max);
        QCOMPARE(points.Functions.size(), std::size_t(1));
        const FunctionPoints& found = points.Functions[0];
        QVERIFY(!found.Zeros.empty());
        // Without one such zero the row would prove nothing, because a y copied from the computed
        // value would pass as well.
        bool computedNonZero = false;
        for (const SpecialPoint& z : found.Zeros) {
            QCOMPARE(z.Y, Extended(0));
            // -0 compares equal to 0, so the sign needs its own check.
            QVERIFY(!signbit(z.Y));
            Extended y = 0;
            QVERIFY(Evaluate(f.c_str(), z.X, y));
            computedNonZero = computedNonZero || y != 0;
        }
        QVERIFY2(computedNonZero, "no zero where rounding left something");
        // Zeros are left out of this list because their y is not the computed one. The points here
        // must give exactly the value that Evaluate finds at the same x.
        std::vector<SpecialPoint> others = found.Extrema;
        others.insert(others.end(), found.Inflections.begin(), found.Inflections.end());
        if (found.YIntercept)
            others.push_back(*found.YIntercept);
        for (const SpecialPoint& p : others) {
            Extended y = 0;
            QVERIFY(Evaluate(f.c_str(), p.X, y));
            QCOMPARE(p.Y, y);
            // The bound has to be above 0 even where the value happens to be exact, and small
            // beside the value: under 2e-15 for a y of 1.
            QVERIFY(p.YBound > 0);
            QVERIFY(p.YBound < 1e-15L * (1 + fabs(y)));
        }
    }

    // Where two curves meet at a value that only rounding keeps from 0,
    // the intersection's y carries the bound that says so.
    void intersectionHeightBound()
    {
        // The curves meet at pi. The Extended nearest to it is about 5e-20 off, and the sine there
        // is about as large.
        const PlotPoints points = FindSpecialPoints({"sin(x)", "-sin(x)", ""}, 2, 4);
        QCOMPARE(points.Intersections.size(), std::size_t(1));
        const SpecialPoint& p = points.Intersections[0].Point;
        QVERIFY(fabs(p.X - kPi) <= 4 * Ulp(kPi));
        // Unlike the y of a zero, an intersection's y stays as computed. A reader learns that it
        // may be 0 only by comparing it with YBound.
        QVERIFY(p.Y != 0);
        QVERIFY(fabs(p.Y) <= p.YBound);
        QVERIFY(p.YBound < 1e-17L);
    }

    // The places follow by hand: x^2 = x+2 at -1 and 2, while x^2-(2*x-1) is (x-1)^2 and only
    // touches 0 at 1. Sine and cosine meet every pi, and the next place, 5*pi/4 = 3.93, lies
    // beyond the range's end at 3.
    void intersections_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QList<double>>("xs");
        QTest::addColumn<QList<int>>("kinds");
        const int cross = int(PointKind::Crossing), touch = int(PointKind::Touch);
        QTest::newRow("parabola and line")
            << "x^2"
            << "x+2" << QList<double>{-1, 2} << QList<int>{cross, cross};
        QTest::newRow("tangent line") << "x^2"
                                      << "2*x-1" << QList<double>{1} << QList<int>{touch};
        QTest::newRow("sine and cosine")
            << "sin(x)"
            << "cos(x)" << QList<double>{-3 * std::numbers::pi / 4, std::numbers::pi / 4}
            << QList<int>{cross, cross};
        QTest::newRow("parallel") << "x"
                                  << "x+1" << QList<double>{} << QList<int>{};
    }

    void intersections()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QList<double>, xs);
        QFETCH(QList<int>, kinds);
        // The middle field stays empty on purpose: the pair must then read 1 and 3, the numbers of
        // the fields, and not 1 and 2, the positions among the filled ones.
        const PlotPoints points =
            FindSpecialPoints({first.toStdString(), "", second.toStdString()}, -3, 3);
        QCOMPARE(points.Intersections.size(), static_cast<std::size_t>(xs.size()));
        for (qsizetype i = 0; i < xs.size(); ++i) {
            const Intersection& s = points.Intersections[static_cast<std::size_t>(i)];
            QCOMPARE((s.Functions), (std::array<int, 2>{1, 3}));
            QCOMPARE(int(s.Point.Kind), kinds[i]);
            // The expected places are doubles, so the tolerance is one for doubles and not for the
            // last places of an Extended.
            QVERIFY(fabs(s.Point.X - xs[i]) < 1e-15);
            QVERIFY(s.Point.Low <= s.Point.X && s.Point.X <= s.Point.High);
            Extended y = 0;
            // The temporary byte array lives until the end of the full expression, long enough for
            // the call that uses its pointer.
            QVERIFY(Evaluate(first.toLatin1().constData(), s.Point.X, y));
            QCOMPARE(s.Point.Y, y);
        }
    }

    // sin(1/x) has infinitely many zeros near 0: the lists keep at most
    // kMostPoints and say that they are incomplete.
    void tooManyPoints()
    {
        // The zeros are 1/(k*pi) on both sides: 0.318, 0.159, 0.106 and on towards 0, ever closer
        // together.
        const PlotPoints points = FindSpecialPoints({"sin(1/x)", "", ""}, -1, 1);
        QCOMPARE(points.Functions.size(), std::size_t(1));
        const FunctionPoints& f = points.Functions[0];
        QVERIFY(!f.Complete);
        QVERIFY(f.Zeros.size() <= kMostPoints);
        QVERIFY(f.Extrema.size() <= kMostPoints);
        // Strictly ascending x also rules out a point listed twice. Starting at 1 makes an empty
        // or one-element list pass.
        for (std::size_t i = 1; i < f.Zeros.size(); ++i)
            QVERIFY(f.Zeros[i - 1].X < f.Zeros[i].X);
        for (const SpecialPoint& z : f.Zeros) {
            Extended lo = 0, hi = 0;
            // Both ends of a bracket must have a value, so none may lie at 0, where 1/x is
            // undefined.
            QVERIFY(Evaluate("sin(1/x)", z.Low, lo) && Evaluate("sin(1/x)", z.High, hi));
            QVERIFY(z.Y == 0 || (lo <= 0) != (hi <= 0) || lo == 0 || hi == 0);
        }
    }

    // The derivative engines read numbers with the separator formulas are
    // typed with.
    void commaSeparator()
    {
        // The comma applies only while the points are searched. The point is back before the first
        // check, so that a failure cannot carry the comma into later tests.
        SetDecimalSeparator(',');
        const PlotPoints points = FindSpecialPoints({"x^2-0,25*x", "", ""}, -1, 1);
        SetDecimalSeparator('.');
        QCOMPARE(points.Functions.size(), std::size_t(1));
        const FunctionPoints& f = points.Functions[0];
        // The text has a point although the formula was typed with a comma. A missing derivative
        // shows up as "none" in the failure message.
        QCOMPARE(f.Derivative.value_or("none"), std::string("2*x-0.25"));
        QCOMPARE(f.Zeros.size(), std::size_t(2));
        // x^2-0.25*x is x*(x-0.25), with its lowest point halfway at 1/8. Both 1/4 and 1/8 are
        // exact in binary, so no tolerance is needed.
        QCOMPARE(f.Zeros[1].X, Extended(1) / 4);
        QCOMPARE(f.Extrema.size(), std::size_t(1));
        QCOMPARE(f.Extrema[0].X, Extended(1) / 8);
    }

    // Only the well-formed, non-empty terms get an entry; each knows its
    // field and its derivatives where they exist in the range.
    void entries()
    {
        // The malformed first term gets no entry, so entry 0 belongs to field 2 and entry 1 to
        // field 3. Code that reads the list has to go by Index, not by position.
        const PlotPoints points = FindSpecialPoints({"sin(", "abs(x)", "sqrt(x)"}, -3, -1);
        QCOMPARE(points.Functions.size(), std::size_t(2));
        QCOMPARE(points.Functions[0].Index, 2);
        QCOMPARE(points.Functions[0].Derivative.value_or("none"), std::string("sgn(x)"));
        QCOMPARE(points.Functions[0].SecondDerivative.value_or("none"), std::string("0"));
        QCOMPARE(points.Functions[1].Index, 3);
        // sqrt(x) does have a derivative text, but the function has no value between -3 and -1, so
        // its entry stays without one.
        QVERIFY(!points.Functions[1].Derivative);
        QVERIFY(points.Functions[1].Zeros.empty() && points.Functions[1].Breaks.empty());
        QVERIFY(points.Intersections.empty());
        QVERIFY(FindSpecialPoints({"", " ", "2+"}, -1, 1).Functions.empty());
    }
};

QTEST_APPLESS_MAIN(TstSpecialPoints)
#include "tst_special_points.moc"
