// Shortest round-trip text: the expected texts of typical values, and for a
// spread of awkward values that the text reads back exactly and that one
// digit fewer would not.
#include "formula/extended_text.h"

#include <QtTest>
#include <limits>
#include <random>

using namespace plotwerk;

Q_DECLARE_METATYPE(plotwerk::Extended)

class TstExtendedText : public QObject {
    Q_OBJECT

private slots:
    void texts_data()
    {
        QTest::addColumn<Extended>("value");
        QTest::addColumn<QString>("text");
        const auto row = [](const char* name, Extended v, const char* t) {
            QTest::newRow(name) << v << QString::fromLatin1(t);
        };
        row("zero", Extended(0), "0");
        row("negative zero", -Extended(0), "-0");
        row("one", Extended(1), "1");
        row("a tenth", Extended(1) / 10, "0.1");
        row("a tenth typed", Extended(0.1L), "0.1");
        row("negative", Extended(-327) / 100, "-3.27");
        row("integer", Extended(1500), "1500");
        row("2^64", ldexp(Extended(1), 64), "18446744073709551616");
        row("large", 1e25L, "1e+25");
        row("small plain", 25e-6L, "0.000025");
        row("smallest plain", 4e-5L, "0.00004");
        row("small scientific", 15e-7L, "1.5e-6");
        row("tiny", -1.5e-30L, "-1.5e-30");
    }

    void texts()
    {
        QFETCH(Extended, value);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(ShortestText(value)), text);
    }

    // Every text reads back as its value, and is as short as that allows:
    // the same value rounded to one digit fewer reads back as another.
    void readsBackShortest()
    {
        std::mt19937_64 random(2026);
        for (int i = 0; i < 2002; ++i) {
            const int exponent = static_cast<int>(random() % 400) - 200;
            Extended value = ldexp(Extended(static_cast<long long>(random() >> 1)), exponent - 63) *
                             (i % 2 ? 1 : -1);
            if (i == 2000)
                value = std::numeric_limits<Extended>::max();
            if (i == 2001)
                value = std::numeric_limits<Extended>::min();
            const std::string text = ShortestText(value);
            Extended back = 0;
            QCOMPARE(int(ExtendedFromChars(text.data(), text.data() + text.size(), back)), 0);
            QVERIFY2(back == value, text.c_str());
            // Significant digits: the mantissa's digits without the zeros
            // that only place the point.
            std::string mantissa;
            for (std::size_t k = 0; k < text.size() && text[k] != 'e'; ++k)
                if (text[k] >= '0' && text[k] <= '9')
                    mantissa += text[k];
            mantissa.erase(0, mantissa.find_first_not_of('0'));
            mantissa.erase(mantissa.find_last_not_of('0') + 1);
            const std::size_t digits = mantissa.size();
            if (digits > 1) {
                const std::string shorter = ScientificText(value, int(digits) - 2);
                Extended other = 0;
                ExtendedFromChars(shorter.data(), shorter.data() + shorter.size(), other);
                QVERIFY2(other != value, text.c_str());
            }
        }
    }
};

QTEST_APPLESS_MAIN(TstExtendedText)
#include "tst_extended_text.moc"
