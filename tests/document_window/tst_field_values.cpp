// A document's numbers and texts written into the fields: the field's own
// form where it holds the value exactly, the shortest exact text where not,
// the limits of bounded and integer fields kept, and nothing written (no
// change signal, the cursor where it was) when the field holds it already.
// Formulas: the document's '.' shown with the window's ',' and back, a text
// typed with the other separator kept while the formula stays the same.
#include "document_window/field_values.h"
#include "formula/decimal_separator.h"
#include "widgets/spin_edit.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace plotwerk;

class TstFieldValues : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { SetDecimalSeparator(','); }
    void numbers_data();
    void numbers();
    void sameNumberWritesNothing();
    void texts();
    void formulas_data();
    void formulas();
};

void TstFieldValues::numbers_data()
{
    // Every value here is exact in a double, so the table holds doubles. A
    // field with equal bounds has no range (Min x); Liniendicke and
    // Diagrammbreite have one.
    QTest::addColumn<bool>("integer");
    QTest::addColumn<double>("minValue");
    QTest::addColumn<double>("maxValue");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("read");
    QTest::newRow("two decimals in the field's form")
        << false << 0.0 << 0.0 << 2.5 << "2,50" << 2.5;
    QTest::newRow("negative in the field's form") << false << 0.0 << 0.0 << -3.0 << "-3,00" << -3.0;
    QTest::newRow("four decimals unrounded")
        << false << 0.0 << 0.0 << -3.0625 << "-3,0625" << -3.0625;
    QTest::newRow("three decimals unrounded") << false << 0.0 << 0.0 << 0.125 << "0,125" << 0.125;
    QTest::newRow("bounded within its range") << false << 0.00001 << 1e6 << 1.75 << "1,75" << 1.75;
    QTest::newRow("bounded beyond its range clamped")
        << false << 0.00001 << 1e6 << 2e6 << "1000000,00" << 1e6;
    QTest::newRow("integer") << true << 1.0 << 1e6 << 120.0 << "120" << 120.0;
    QTest::newRow("integer beyond its range clamped") << true << 1.0 << 1e6 << 0.0 << "1" << 1.0;
}

void TstFieldValues::numbers()
{
    QFETCH(bool, integer);
    QFETCH(double, minValue);
    QFETCH(double, maxValue);
    QFETCH(double, value);
    QFETCH(QString, text);
    QFETCH(double, read);
    SpinEdit field;
    if (integer)
        field.SetValueType(SpinValueType::Integer);
    field.SetMinValue(Extended(minValue));
    field.SetMaxValue(Extended(maxValue));
    field.SetValue(Extended(minValue) + 7);
    QSignalSpy changed(&field, &SpinEdit::changed);
    SetFieldValue(&field, Extended(value));
    QCOMPARE(field.Text(), text);
    QCOMPARE(changed.count(), 1);
    // The field reads the document's value wherever its range allows it.
    QVERIFY(field.Value() == Extended(read));
}

void TstFieldValues::sameNumberWritesNothing()
{
    SpinEdit field;
    field.SetText(QStringLiteral("2,5"));
    QSignalSpy changed(&field, &SpinEdit::changed);
    SetFieldValue(&field, Extended(2.5));
    QCOMPARE(field.Text(), QStringLiteral("2,5"));
    QCOMPARE(changed.count(), 0);
}

void TstFieldValues::texts()
{
    QLineEdit field(QStringLiteral("sin(x)"));
    field.setCursorPosition(3);
    QSignalSpy changed(&field, &QLineEdit::textChanged);
    SetFieldText(&field, "sin(x)");
    QCOMPARE(field.cursorPosition(), 3);
    QCOMPARE(changed.count(), 0);
    SetFieldText(&field, "x^2");
    QCOMPARE(field.text(), QStringLiteral("x^2"));
    QCOMPARE(changed.count(), 1);
}

void TstFieldValues::formulas_data()
{
    // The field's text before, the document's formula, the field's text
    // after and whether it was written; the field gives back the formula.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("written");
    const auto row = [](const char* name, const char* before, const char* formula,
                        const char* after, bool written) {
        QTest::newRow(name) << QString(before) << QString(formula) << QString(after) << written;
    };
    row("shown with the comma", "x", "0.5*x+1.25e-1", "0,5*x+1,25e-1", true);
    row("the same formula writes nothing", "0,5*x", "0.5*x", "0,5*x", false);
    row("typed with a point, kept as typed", "0.5*x", "0.5*x", "0.5*x", false);
    row("names keep their digits", "", "x1.5+2.5", "x1.5+2,5", true);
}

void TstFieldValues::formulas()
{
    QFETCH(QString, before);
    QFETCH(QString, formula);
    QFETCH(QString, after);
    QFETCH(bool, written);
    QLineEdit field(before);
    QSignalSpy changed(&field, &QLineEdit::textChanged);
    SetFormulaField(&field, formula.toStdString());
    QCOMPARE(field.text(), after);
    QCOMPARE(changed.count(), written ? 1 : 0);
    QCOMPARE(QString::fromStdString(DocumentFormula(field.text().toStdString())), formula);
}

QTEST_MAIN(TstFieldValues)
#include "tst_field_values.moc"
