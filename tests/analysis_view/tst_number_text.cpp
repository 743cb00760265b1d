// Numbers as the window shows them: 10 significant digits with the user's
// separator, rounded and without trailing zeros; every digit for a copy;
// where a point sits on the diagram.
#include "analysis_view/number_text.h"
#include "analysis_view/plot_spot.h"

#include <QtTest>

#include <limits>

using namespace plotwerk;

// Lets the Extended column of digits_data() pass through QTest's table.
Q_DECLARE_METATYPE(plotwerk::Extended)

class TstNumberText : public QObject {
    Q_OBJECT

private slots:
    void digits_data()
    {
        QTest::addColumn<Extended>("value");
        QTest::addColumn<QString>("comma");
        QTest::newRow("zero") << Extended(0) << "0";
        // The sign of a negative zero is dropped in the display.
        QTest::newRow("negative zero") << -Extended(0) << "0";
        QTest::newRow("whole") << Extended(-4) << "-4";
        QTest::newRow("root of two") << sqrt(Extended(2)) << "1,414213562";
        QTest::newRow("rounded up") << Extended(2) / 3 << "0,6666666667";
        // Eleven nines rounded to 10 digits carry over into 10.00000000, whose trailing zeros then
        // go.
        QTest::newRow("carry into a new digit") << Extended(9.9999999999L) << "10";
        // Digits past the tenth become zeros while the number stays plain; 1.5e15 in the next row
        // already takes an exponent.
        QTest::newRow("large plain") << Extended(123456789012345.0L) << "123456789000000";
        QTest::newRow("large exponent") << Extended(1.5e15L) << "1,5e+15";
        QTest::newRow("small plain") << Extended(0.000012345L) << "0,000012345";
        QTest::newRow("small exponent")
            << Extended(-1.084202172485504434e-19L) << "-1,084202172e-19";
        QTest::newRow("infinity") << std::numeric_limits<Extended>::infinity() << "inf";
    }

    void digits()
    {
        QFETCH(Extended, value);
        QFETCH(QString, comma);
        // One expected text serves both separators, so the rows must hold no comma other than the
        // decimal one.
        QCOMPARE(QString::fromStdString(DigitsText(value, 10, ',')), comma);
        QCOMPARE(QString::fromStdString(DigitsText(value, 10, '.')),
                 QString(comma).replace(u',', u'.'));
    }

    void full()
    {
        QCOMPARE(FullText(sqrt(Extended(2)), ','), "1,4142135623730950488");
        QCOMPARE(FullText(Extended(1) / 10, ','), "0,1");
        QCOMPARE(FullText(Extended(1e25L), ','), "1e+25");
    }

    void spots()
    {
        // The middle of -4..4 × -5..5 on 800 × 500, either range reversed.
        std::optional<Spot> spot = SpotOnPlot(0, 0, -4, 4, -5, 5, 800, 500);
        // Checked before the first dereference, since SpotOnPlot() gives no value for a point off
        // the diagram.
        QVERIFY(spot);
        QCOMPARE(spot->X, 400.0);
        QCOMPARE(spot->Y, 250.0);
        // (2 + 4) / 8 * 800 = 600; y = 5 is the top of the range and lands at 0, as pixels count
        // downwards.
        spot = SpotOnPlot(2, 5, -4, 4, -5, 5, 800, 500);
        QCOMPARE(spot->X, 600.0);
        QCOMPARE(spot->Y, 0.0);
        // Reversed, x runs from 4 down to -4: (2 - 4) / -8 * 800 = 200.
        spot = SpotOnPlot(2, 5, 4, -4, -5, 5, 800, 500);
        QCOMPARE(spot->X, 200.0);
        QVERIFY(!SpotOnPlot(0, 5.01L, -4, 4, -5, 5, 800, 500));
        QVERIFY(!SpotOnPlot(-4.5L, 0, -4, 4, -5, 5, 800, 500));
        // A range without width would mean dividing by zero, so it has no spot at all.
        QVERIFY(!SpotOnPlot(0, 0, 1, 1, -5, 5, 800, 500));
    }
};

QTEST_GUILESS_MAIN(TstNumberText)
#include "tst_number_text.moc"
