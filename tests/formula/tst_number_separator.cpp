// Formula texts from one decimal separator to the other: only the number
// tokens change, as the scanner reads them, and the converted text means
// under the other separator exactly what the first meant under its own:
// the same values, or the same fault at the same character.
#include "formula_test_support.h"

#include "formula/decimal_separator.h"
#include "formula/number_separator.h"

#include <QtTest>

#include <array>

using namespace plotwerk;

namespace {

struct Meaning {
    bool Error = false;
    TFaultReason Reason = TFaultReason::None;
    std::int32_t Position = -1;
    std::array<test::Outcome, 3> Outcomes{};
    std::array<Extended, 3> Values{};
};

// What the text means with the separator: its fault, or its values at
// three points.
Meaning MeaningOf(const std::string& text, char separator)
{
    SetDecimalSeparator(separator);
    TFormulaEngine engine;
    engine.SetVariables({"x", "pi"});
    engine.SetFormula(text);
    Meaning meaning;
    meaning.Error = engine.FormulaError;
    meaning.Reason = engine.Fault().Reason;
    meaning.Position = engine.Fault().Position;
    if (!engine.FormulaError && !engine.Fault()) {
        const std::array<Extended, 3> xs{Extended(-1.75L), Extended(0.3L), Extended(2)};
        for (std::size_t i = 0; i < xs.size(); ++i) {
            const Extended args[] = {xs[i], test::kPi};
            const test::Result result = test::Evaluate(engine, args);
            meaning.Outcomes[i] = result.outcome;
            meaning.Values[i] = result.value;
        }
    }
    SetDecimalSeparator('.');
    return meaning;
}

} // namespace

class TstNumberSeparator : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { SetDecimalSeparator('.'); }
    void bothWays_data();
    void bothWays();
    void sameSeparatorChangesNothing();
};

void TstNumberSeparator::bothWays_data()
{
    QTest::addColumn<QString>("point");
    QTest::addColumn<QString>("comma");
    const auto row = [](const char* name, const char* point, const char* comma) {
        QTest::newRow(name) << QString::fromUtf8(point) << QString::fromUtf8(comma);
    };
    row("plain", "0.5*x+1", "0,5*x+1");
    row("several numbers", "2.25*x^2-10.125*x+0.5", "2,25*x^2-10,125*x+0,5");
    row("exponents", "1.5e-3*x+2.5E+2-3.0e1", "1,5e-3*x+2,5E+2-3,0e1");
    row("negative number and blanks", "(-0.5 * x) / 4.75", "(-0,5 * x) / 4,75");
    row("in a function and a power", "sin(3.25*x)^2.5+exp(-0.1*x)", "sin(3,25*x)^2,5+exp(-0,1*x)");
    row("whole numbers stay", "12*x-3e2+pi", "12*x-3e2+pi");
    row("number before a name", "2.5x", "2,5x");
    row("umlauts around", "äöü+1.5", "äöü+1,5");
    // Malformed texts keep their form: the fault stays the same one.
    row("separator without digits", "1.+x", "1,+x");
    row("second separator", "2.5.3*x", "2,5.3*x");
    row("broken exponent", "1.5e*x", "1,5e*x");
    row("separator at the start", ".5*x", ".5*x");
    row("open parenthesis", "sin(0.5*x", "sin(0,5*x");
}

void TstNumberSeparator::bothWays()
{
    QFETCH(QString, point);
    QFETCH(QString, comma);
    const std::string pointText = point.toStdString();
    const std::string commaText = comma.toStdString();
    QCOMPARE(QString::fromStdString(WithNumberSeparator(pointText, '.', ',')), comma);
    QCOMPARE(QString::fromStdString(WithNumberSeparator(commaText, ',', '.')), point);

    const Meaning underPoint = MeaningOf(pointText, '.');
    const Meaning underComma = MeaningOf(commaText, ',');
    QCOMPARE(underComma.Error, underPoint.Error);
    QCOMPARE(int(underComma.Reason), int(underPoint.Reason));
    QCOMPARE(underComma.Position, underPoint.Position);
    for (std::size_t i = 0; i < underPoint.Values.size(); ++i) {
        QCOMPARE(int(underComma.Outcomes[i]), int(underPoint.Outcomes[i]));
        QVERIFY(underComma.Values[i] == underPoint.Values[i]);
    }
}

// Names with digits, the other separator and every other character are
// no number separators.
void TstNumberSeparator::sameSeparatorChangesNothing()
{
    const std::string names = "x1.5+f_2,5+sin(x)";
    QCOMPARE(WithNumberSeparator(names, '.', ','), names);
    QCOMPARE(WithNumberSeparator(names, ',', '.'), names);
    QCOMPARE(WithNumberSeparator("1,5+2.5", ',', ','), std::string("1,5+2.5"));
    QCOMPARE(WithNumberSeparator("1,5+2.5", '.', ','), std::string("1,5+2,5"));
    QCOMPARE(WithNumberSeparator("", '.', ','), std::string());
}

QTEST_APPLESS_MAIN(TstNumberSeparator)
#include "tst_number_separator.moc"
