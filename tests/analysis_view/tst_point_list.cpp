// The window's list of points from hand-built points: sections per formula
// with only the kinds it has, maxima and minima apart, intersections last
// with their pair, texts with 10 digits and copies with all, and the one
// line a screen reader hears.
#include "analysis_view/point_list.h"
#include "analysis_view/value_table_text.h"

#include <QtTest>

using namespace plotwerk;
using namespace plotwerk::analysis;

namespace {

const Extended kPi = Extended(0xC90FDAA22168C235p-62L);

SpecialPoint P(Extended x, Extended y, PointKind kind)
{
    return SpecialPoint{x, y, x, x, kind, false};
}

QStringList Lines(const std::vector<PointSection>& sections)
{
    QStringList lines;
    for (const PointSection& s : sections) {
        lines << QString("%1 [%2]").arg(QString::fromStdString(s.Title)).arg(s.Curve);
        for (const PointGroup& g : s.Groups) {
            lines << "  " + QString::fromStdString(g.Title);
            for (const PointEntry& e : g.Entries)
                lines << QString("    %1 [%2]").arg(QString::fromStdString(e.Text)).arg(e.Curve);
        }
    }
    return lines;
}

} // namespace

class TstPointList : public QObject {
    Q_OBJECT

private slots:
    void sections()
    {
        PlotPoints points;
        FunctionPoints f;
        f.Index = 2;
        f.Formula = "x^3-3*x";
        f.Zeros = {P(-sqrt(Extended(3)), 0, PointKind::Crossing), P(0, 0, PointKind::Crossing)};
        f.Extrema = {P(-1, 2, PointKind::Maximum), P(1, -2, PointKind::Minimum)};
        f.Inflections = {P(0, 0, PointKind::Inflection)};
        f.YIntercept = P(0, 0, PointKind::Intercept);
        FunctionPoints g;
        g.Index = 3;
        g.Formula = "exp(x)";
        points.Functions = {f, g};
        points.Intersections = {{P(Extended(1) / 3, 2.5L, PointKind::Crossing), {2, 3}}};
        const std::vector<PointSection> sections = PointList(points, ',');
        QCOMPARE(Lines(sections),
                 (QStringList{"y = x^3-3*x [2]", "  Nullstellen", "    (-1,732050808 | 0) [2]",
                              "    (0 | 0) [2]", "  Hochpunkte", "    (-1 | 2) [2]", "  Tiefpunkte",
                              "    (1 | -2) [2]", "  Wendepunkte", "    (0 | 0) [2]",
                              "  y-Achsenabschnitt", "    (0 | 0) [2]", "y = exp(x) [3]",
                              "Schnittpunkte [0]", "  Schnittpunkte",
                              "    f2 und f3: (0,3333333333 | 2,5) [2]"}));
        QCOMPARE(sections[0].Groups[0].Entries[0].FullText, "(-1,7320508075688772936 | 0)");
        QCOMPARE(sections[2].Groups[0].Entries[0].FullText,
                 "f2 und f3: (0,33333333333333333334 | 2,5)");
        QCOMPARE(PointListDescription(sections),
                 "y = x^3-3*x: Nullstellen (-1,732050808 | 0), (0 | 0); Hochpunkte (-1 | 2); "
                 "Tiefpunkte (1 | -2); Wendepunkte (0 | 0); y-Achsenabschnitt (0 | 0). "
                 "Schnittpunkte f2 und f3: (0,3333333333 | 2,5)");
        QVERIFY(PointListDescription(PointList(PlotPoints{}, ',')).empty());
    }

    // A y no larger than its rounding bound shows as 0 in the list and the
    // screen reader's line; the copy keeps what was computed. A y beyond
    // its bound, however small, shows as it is.
    void roundingNoiseShowsAsZero()
    {
        PlotPoints points;
        FunctionPoints f;
        f.Formula = "sin(x)^2";
        SpecialPoint noise = P(kPi, Extended(-5.0165576126683320235e-20L), PointKind::Minimum);
        noise.YBound = Extended(4.4e-19L);
        SpecialPoint small = P(1, Extended(1e-30L), PointKind::Maximum);
        small.YBound = Extended(1e-40L);
        f.Extrema = {noise, small};
        points.Functions = {f};
        const std::vector<PointSection> sections = PointList(points, ',');
        QCOMPARE(sections[0].Groups[1].Entries[0].Text, "(3,141592654 | 0)");
        QCOMPARE(sections[0].Groups[1].Entries[0].FullText,
                 "(3,1415926535897932385 | -5,0165576126683320235e-20)");
        QCOMPARE(sections[0].Groups[0].Entries[0].Text, "(1 | 1e-30)");
        QVERIFY(PointListDescription(sections).find("Tiefpunkte (3,141592654 | 0)") !=
                std::string::npos);
    }

    // The same from the search: where rounding keeps sin from 0 at pi, the
    // panel says 0 (the zeros, the inflection points and intersections at
    // pi, the y-axis intercept of sin(x-pi)), and a zero's copy says 0 as
    // well.
    void searchedPointsShowZero()
    {
        const std::vector<PointSection> sections =
            PointList(FindSpecialPoints({"sin(x)", "sin(x)/2", "sin(x-pi)"}, -0.5, 4), ',');
        QStringList texts, copies;
        for (const PointSection& section : sections)
            for (const PointGroup& group : section.Groups)
                for (const PointEntry& e : group.Entries)
                    if (e.Text.find("3,141592654") != std::string::npos ||
                        group.Title == "y-Achsenabschnitt") {
                        texts << QString::fromStdString(e.Text);
                        if (group.Title == "Nullstellen")
                            copies << QString::fromStdString(e.FullText);
                    }
        // Per formula its zero and inflection point at pi and its y-axis
        // intercept, then the intersections at pi.
        const QStringList own{"(3,141592654 | 0)", "(3,141592654 | 0)", "(0 | 0)"};
        QCOMPARE(texts, (own + own + own +
                         QStringList{"f1 und f2: (3,141592654 | 0)", "f1 und f3: (3,141592654 | 0)",
                                     "f2 und f3: (3,141592654 | 0)"}));
        QCOMPARE(copies, (QStringList{"(3,1415926535897932385 | 0)", "(3,1415926535897932385 | 0)",
                                      "(3,1415926535897932385 | 0)"}));
    }

    void tableText()
    {
        ValueTable table;
        table.Columns = {2};
        table.Xs = {-0.5L, Extended(1) / 3};
        table.Values = {{std::nullopt}, {Extended(2) / 3}};
        QCOMPARE(ValueTableHeader(table), (std::vector<std::string>{"x", "f2"}));
        QCOMPARE(ValueTableCell(table, 1, 0, ','), "0,3333333333");
        QCOMPARE(ValueTableCell(table, 0, 1, ','), "");
        QCOMPARE(QString::fromStdString(ValueTableTabText(table, ',')),
                 "x\tf2\n-0,5\t\n0,33333333333333333334\t0,6666666666666666667\n");
    }
};

QTEST_GUILESS_MAIN(TstPointList)
#include "tst_point_list.moc"
