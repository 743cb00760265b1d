// The value table's CSV from hand-built tables: the exact text of a small
// table, the columns of the formulas there are, empty cells for undefined
// values, and numbers that read back as the same Extended.
#include "analysis_text/value_table_csv.h"

#include <QtTest>

#include <limits>

using namespace plotwerk;
using namespace plotwerk::analysis;

class TstValueTableCsv : public QObject {
    Q_OBJECT

private slots:
    // x from 0 by 0.1 as A + i*S, f1 = 1/x undefined at 0, f3 = x/3: the
    // computed 0.3 and 0.3/3 come out as "0.3" and "0.1", a third with the
    // 20 digits an Extended needs.
    void smallTable()
    {
        ValueTable table;
        table.Columns = {1, 3};
        const Extended step = Extended(1) / 10;
        for (int i = 0; i < 4; ++i) {
            const Extended x = 0 + i * step;
            table.Xs.push_back(x);
            table.Values.push_back({i == 0 ? std::nullopt : std::optional<Extended>(1 / x), x / 3});
        }
        QCOMPARE(QString::fromStdString(ValueTableCsv(table)),
                 QString("x,f1,f3\r\n"
                         "0,,0\r\n"
                         "0.1,10,0.033333333333333333335\r\n"
                         "0.2,5,0.06666666666666666667\r\n"
                         "0.3,3.3333333333333333333,0.1\r\n"));
    }

    // One writer, two dialects: RFC 4180 with the point, and ";" with the
    // decimal comma for a spreadsheet that reads that; the dialect follows
    // the decimal separator.
    void dialects_data()
    {
        QTest::addColumn<char>("separator");
        QTest::addColumn<QString>("csv");
        QTest::newRow("point") << '.' << "x,f1,f3\r\n-0.4,,1.5e-30\r\n2,0.1,-3\r\n-1e+25,,\r\n";
        QTest::newRow("comma") << ',' << "x;f1;f3\r\n-0,4;;1,5e-30\r\n2;0,1;-3\r\n-1e+25;;\r\n";
        QTest::newRow("anything else")
            << '#' << "x,f1,f3\r\n-0.4,,1.5e-30\r\n2,0.1,-3\r\n-1e+25,,\r\n";
    }

    void dialects()
    {
        QFETCH(char, separator);
        QFETCH(QString, csv);
        ValueTable table;
        table.Columns = {1, 3};
        table.Xs = {-0.4L, 2, -1e25L};
        table.Values = {{std::nullopt, 1.5e-30L},
                        {0.1L, -3},
                        {std::numeric_limits<Extended>::quiet_NaN(), std::nullopt}};
        const CsvDialect dialect = CsvDialectFor(separator);
        QCOMPARE(QString::fromStdString(ValueTableCsv(table, dialect)), csv);
        if (separator == '.')
            QCOMPARE(QString::fromStdString(ValueTableCsv(table)), csv);
    }

    void columns_data()
    {
        QTest::addColumn<QList<int>>("columns");
        QTest::addColumn<QString>("header");
        QTest::newRow("none") << QList<int>{} << "x";
        QTest::newRow("second only") << QList<int>{2} << "x,f2";
        QTest::newRow("all three") << QList<int>{1, 2, 3} << "x,f1,f2,f3";
    }

    // One column per formula, named by its field; a row of nothing but
    // undefined values keeps its commas.
    void columns()
    {
        QFETCH(QList<int>, columns);
        QFETCH(QString, header);
        ValueTable table;
        table.Columns.assign(columns.begin(), columns.end());
        table.Xs = {-2};
        table.Values = {std::vector<std::optional<Extended>>(columns.size())};
        const QString row = "-2" + QString(columns.size(), u',');
        QCOMPARE(QString::fromStdString(ValueTableCsv(table)), header + "\r\n" + row + "\r\n");
    }

    // Values no CSV number can hold are as undefined as none; huge and tiny
    // ones in exponent form.
    void awkwardValues()
    {
        ValueTable table;
        table.Columns = {1, 2, 3};
        table.Xs = {-Extended(0)};
        table.Values = {{std::numeric_limits<Extended>::quiet_NaN(),
                         std::numeric_limits<Extended>::infinity(), Extended(1e-30L)}};
        QCOMPARE(QString::fromStdString(ValueTableCsv(table)),
                 QString("x,f1,f2,f3\r\n-0,,,1e-30\r\n"));
    }
};

QTEST_GUILESS_MAIN(TstValueTableCsv)
#include "tst_value_table_csv.moc"
