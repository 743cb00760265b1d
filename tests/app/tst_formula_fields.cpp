// The formula fields in the window, offscreen: a formula that does not
// parse draws nothing, exactly as the field left empty; an empty field is
// no error; and an Alt key never types into a formula.
#include "form_fixture.h"
#include "formula_feedback_expect.h"

#include <QLineEdit>

using namespace plotwerk;
using namespace plotwerk::test;

class TstFormulaFields : public QObject {
    Q_OBJECT
private slots:
    void brokenFormulaDrawsAsTheEmptyField_data();
    void brokenFormulaDrawsAsTheEmptyField();
    void emptyFieldIsNoError_data();
    void emptyFieldIsNoError();
    void altKeysDoNotType_data();
    void altKeysDoNotType();
};

void TstFormulaFields::brokenFormulaDrawsAsTheEmptyField_data()
{
    QTest::addColumn<QString>("formula");
    QTest::newRow("sin(x") << "sin(x";
    QTest::newRow("(x") << "(x";
    QTest::newRow("x)") << "x)";
    QTest::newRow("unknown name") << "2*a";
    QTest::newRow("syntax error") << "x+*";
}

// Without the term captions, the only thing the field could add: the
// window's bitmap is the same, pixel for pixel.
void TstFormulaFields::brokenFormulaDrawsAsTheEmptyField()
{
    QFETCH(QString, formula);
    FormFixture f;
    TMainForm& form = *f.form;
    form.DrawTermsCheck->setChecked(false);
    form.Edit2->setText(QString());
    QTRY_VERIFY(!f.renders.empty() && f.renders.back().Terms[1].empty());
    const QImage empty = form.Bitmap().copy();
    form.Edit2->setText(formula);
    QTRY_COMPARE(QString::fromStdString(f.renders.back().Terms[1]), formula);
    QCOMPARE(form.Bitmap(), empty);
    // A formula that parses draws its curve on the same plot.
    form.Edit2->setText("x");
    QTRY_VERIFY(form.Bitmap() != empty);
}

void TstFormulaFields::emptyFieldIsNoError_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "   ";
}

void TstFormulaFields::emptyFieldIsNoError()
{
    QFETCH(QString, text);
    FormFixture f;
    TMainForm& form = *f.form;
    form.Edit3->setFocus();
    form.Edit3->setText("sin(");
    QVERIFY(!form.Edit3->toolTip().isEmpty());
    form.Edit3->setText(text);
    QCOMPARE(form.Edit3->toolTip(), QString());
    QCOMPARE(form.Edit3->accessibleDescription(), QString());
    QCOMPARE(form.FormulaStatus->text(), QString());
    QVERIFY(HasNoRed(form.Edit3->grab().toImage().convertToFormat(QImage::Format_RGB32)));
}

void TstFormulaFields::altKeysDoNotType_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Alt+X, no menu's") << int(Qt::Key_X) << int(Qt::AltModifier);
    QTest::newRow("Alt+Q, no menu's") << int(Qt::Key_Q) << int(Qt::AltModifier);
    QTest::newRow("Alt+Shift+X") << int(Qt::Key_X) << int(Qt::AltModifier | Qt::ShiftModifier);
    QTest::newRow("Alt+2") << int(Qt::Key_2) << int(Qt::AltModifier);
}

// A key that names no menu must not put its letter into the formula
// either; plain typing goes on.
void TstFormulaFields::altKeysDoNotType()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    FormFixture f;
    TMainForm& form = *f.form;
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    for (QLineEdit* field : {form.Edit1, form.Edit2, form.Edit3}) {
        field->setFocus();
        const QString before = field->text();
        QTest::keyClick(field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(field->text(), before);
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClick(field, Qt::Key_X);
        QCOMPARE(field->text(), before + "x");
    }
}

PLOTWERK_APP_TEST_MAIN(TstFormulaFields)
#include "tst_formula_fields.moc"
