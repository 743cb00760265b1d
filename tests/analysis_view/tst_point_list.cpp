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
