// What the analysis draws into the plot, as both programs compute it: the
// special points as marks in their formula's colour (an intersection in the
// lower formula's), a reversed range searched as the same range, a range
// without width or beyond the numbers searched not at all; and the "f′"
// derivative under the user's separator.
#include "analysis_view/drawn_derivative.h"
#include "analysis_view/plot_marks.h"

#include "formula/decimal_separator.h"

#include <QtTest>

using namespace plotwerk;

class TstPlotMarks : public QObject {
    Q_OBJECT

private slots:
    void marksInTheFormulasColours()
    {
        PlotSettings s;
        s.Terms = {"", "x^2-4", "4-x^2"};
        s.MinX = -5;
        s.MaxX = 5;
        const std::vector<PlotMark> marks = SpecialPointMarks(s);
        const auto has = [&](Extended x, Extended y, int curve) {
            return std::find(marks.begin(), marks.end(), PlotMark{x, y, curve}) != marks.end();
        };
        // Each parabola: two zeros, its vertex (also its y intercept);
        // their intersections at the zeros take the second field's colour.
        QVERIFY(has(2, 0, 1) && has(-2, 0, 1) && has(0, -4, 1));
        QVERIFY(has(2, 0, 2) && has(-2, 0, 2) && has(0, 4, 2));
        QCOMPARE(std::count_if(marks.begin(), marks.end(),
                               [](const PlotMark& m) { return m.Curve == 0; }),
                 0);
        // The marks are the list's entries, one each.
        QCOMPARE(marks, MarksOf(PointList(SpecialPointsBetween(s.Terms, s.MinX, s.MaxX), ',')));

        PlotSettings reversed = s;
        std::swap(reversed.MinX, reversed.MaxX);
        QCOMPARE(SpecialPointMarks(reversed), marks);
    }

    void rangesSearchedNotAtAll_data()
    {
        QTest::addColumn<double>("minX");
        QTest::addColumn<double>("maxX");
        QTest::newRow("no width") << 1.0 << 1.0;
        QTest::newRow("beyond the numbers") << -std::numeric_limits<double>::infinity() << 1.0;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 1.0;
    }

    void rangesSearchedNotAtAll()
    {
        QFETCH(double, minX);
        QFETCH(double, maxX);
        PlotSettings s;
        s.Terms = {"x", "x^2-1", ""};
        s.MinX = minX;
        s.MaxX = maxX;
        QVERIFY(SpecialPointMarks(s).empty());
    }

    void derivativeUnderTheSeparator()
    {
        SetDecimalSeparator(',');
        QCOMPARE(DrawnDerivative("0,5*x^3", ','), std::optional<std::string>("1,5*x^2"));
        QCOMPARE(DrawnDerivative("", ','), std::nullopt);
        QCOMPARE(DrawnDerivative("sin(", ','), std::nullopt);
        SetDecimalSeparator('.');
        QCOMPARE(DrawnDerivative("0.5*x^3", '.'), std::optional<std::string>("1.5*x^2"));
    }
};

QTEST_GUILESS_MAIN(TstPlotMarks)
#include "tst_plot_marks.moc"
