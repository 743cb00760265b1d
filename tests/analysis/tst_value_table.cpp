// The value table: how many rows a range has, x computed from the row
// number, values as the engine computes them and empty cells where a
// formula is undefined or malformed.
#include "analysis/value_table.h"

#include "formula/formula_engine.h"

#include <QtTest>
#include <array>

using namespace plotwerk;
using namespace plotwerk::analysis;

Q_DECLARE_METATYPE(plotwerk::Extended)

class TstValueTable : public QObject {
    Q_OBJECT

private slots:
    void rows_data()
    {
        QTest::addColumn<Extended>("a");
        QTest::addColumn<Extended>("b");
        QTest::addColumn<Extended>("s");
        QTest::addColumn<int>("rows"); // -1: refused
        QTest::newRow("tenths") << Extended(0) << Extended(1) << Extended(1) / 10 << 11;
        QTest::newRow("step past the end") << Extended(0) << Extended(1) << Extended(3) / 10 << 4;
        QTest::newRow("one row") << Extended(2) << Extended(2) << Extended(1) << 1;
        QTest::newRow("default range") << Extended(-10) << Extended(10) << Extended(1) << 21;
        QTest::newRow("most rows") << Extended(1) << Extended(1000000) << Extended(1) << 1000000;
        QTest::newRow("too many rows") << Extended(0) << Extended(1000000) << Extended(1) << -1;
        QTest::newRow("backwards") << Extended(1) << Extended(0) << Extended(1) << -1;
        QTest::newRow("zero step") << Extended(0) << Extended(1) << Extended(0) << -1;
        QTest::newRow("negative step") << Extended(0) << Extended(1) << Extended(-1) << -1;
    }

    void rows()
    {
        QFETCH(Extended, a);
        QFETCH(Extended, b);
        QFETCH(Extended, s);
        QFETCH(int, rows);
        const auto count = ValueTableRows(a, b, s);
        QCOMPARE(count.has_value(), rows >= 0);
        if (count)
            QCOMPARE(*count, static_cast<std::size_t>(rows));
    }

    // x_i = A + i*S exactly, where a running sum would have drifted.
    void xsFromTheRowNumber()
    {
        const Extended a = -10, s = Extended(1) / 1000;
        const ValueTable table = MakeValueTable({"x", "", ""}, a, 10, s);
        QCOMPARE(table.Xs.size(), std::size_t(20001));
        Extended sum = a;
        bool drifted = false;
        for (std::size_t i = 0; i < table.Xs.size(); ++i) {
            QCOMPARE(table.Xs[i], a + static_cast<Extended>(i) * s);
            QCOMPARE(*table.Values[i][0], table.Xs[i]);
            drifted = drifted || sum != table.Xs[i];
            sum += s;
        }
        QVERIFY(drifted);
    }

    void cells()
    {
        const ValueTable table = MakeValueTable({"sqrt(x)", "", "1/x"}, -1, 1, Extended(1) / 2);
        QCOMPARE(table.Columns, (std::vector<int>{1, 3}));
        QCOMPARE(table.Xs.size(), std::size_t(5));
        QCOMPARE(table.Values.size(), std::size_t(5));
        TFormulaEngine engine;
        engine.Variables() = {"x", "pi"};
        engine.SetFormula("1/x");
        for (std::size_t r = 0; r < 5; ++r) {
            const Extended x = table.Xs[r];
            QCOMPARE(table.Values[r].size(), std::size_t(2));
            QCOMPARE(table.Values[r][0].has_value(), x >= 0);
            if (x >= 0)
                QCOMPARE(*table.Values[r][0], sqrt(x));
            QCOMPARE(table.Values[r][1].has_value(), x != 0);
            if (x != 0)
                QCOMPARE(*table.Values[r][1], engine.Calc(std::array<Extended, 2>{x, 0}));
        }
    }

    void malformedTermHasEmptyCells()
    {
        const ValueTable table = MakeValueTable({"", "sin(", "pi"}, 0, 1, 1);
        QCOMPARE(table.Columns, (std::vector<int>{2, 3}));
        for (const auto& row : table.Values) {
            QVERIFY(!row[0]);
            QCOMPARE(*row[1], Extended(0xC90FDAA22168C235p-62L));
        }
    }
};

QTEST_APPLESS_MAIN(TstValueTable)
#include "tst_value_table.moc"
