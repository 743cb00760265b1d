// Feedback on malformed formulas in the window, offscreen: the lines of
// FormulaFeedback, and on the window the red frame, the tool tip, the
// accessible description and the status bar's line, which follow every
// keystroke and the focus without a box, a timer or a change of focus.
#include "form_fixture.h"
#include "formula_feedback_expect.h"

#include "app/formula_feedback.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>

using namespace plotwerk;
using namespace plotwerk::test;

Q_DECLARE_METATYPE(plotwerk::test::FaultCase)

namespace {

QString Description(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Description) : QString("(no interface)");
}

QString AccessibleName(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString("(no interface)");
}

// The shown main window, active so that the keyboard focus is in it.
struct ActiveFormFixture : FormFixture {
    ActiveFormFixture()
    {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
};

// Replaces the field's text by key presses, as a user types it.
void TypeInto(QLineEdit* field, const QString& text)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    // Letters beyond ASCII come as a key that only carries its text, as
    // from an input method.
    for (const QChar c : text)
        if (c.unicode() < 0x80)
            QTest::keyClick(field, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Every sign of a fault on the field and in the status bar, in one
// comparable line each.
struct Shown {
    QString toolTip, description, status;
    bool redFrame = false, noRed = false;
};

Shown ShownFor(TMainForm& form, QLineEdit* field)
{
    const QImage picture = field->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return {field->toolTip(), Description(field), form.FormulaStatus->text(), HasRedFrame(picture),
            HasNoRed(picture)};
}

void VerifyMarked(TMainForm& form, QLineEdit* field, const QString& line)
{
    const Shown s = ShownFor(form, field);
    QCOMPARE(s.toolTip, line);
    QCOMPARE(s.description, line);
    QCOMPARE(s.status, line);
    QVERIFY2(s.redFrame, qPrintable(line));
}

// The field without marks; the status bar may speak of another field.
void VerifyUnmarked(TMainForm& form, QLineEdit* field)
{
    const Shown s = ShownFor(form, field);
    QCOMPARE(s.toolTip, QString());
    QCOMPARE(s.description, QString());
    QVERIFY(s.noRed);
}

// The interface of the widget as a screen reader reaches it: from the
// window down through the children.
QAccessibleInterface* FindInTree(QAccessibleInterface* node, QObject* target)
{
    if (!node)
        return nullptr;
    if (node->object() == target)
        return node;
    for (int i = 0; i < node->childCount(); ++i)
        if (QAccessibleInterface* found = FindInTree(node->child(i), target))
            return found;
    return nullptr;
}

} // namespace

class TstFormulaFeedback : public QObject {
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
    void statusLineFollowsTheFocusRules();
    void windowShowsTheFault_data();
    void windowShowsTheFault();
    void typingSinKeyByKey();
    void undefinedEverywhereIsNoFault();
    void statusBarFollowsTheFocus();
    void descriptionInTheAccessibleTree();
};

void TstFormulaFeedback::lines_data()
{
    QTest::addColumn<FaultCase>("fault");
    for (const FaultCase& c : kFaultCases)
        QTest::addRow("[%s]", c.Formula) << c;
}

void TstFormulaFeedback::lines()
{
    QFETCH(FaultCase, fault);
    FormulaFeedback feedback;
    for (int field = 0; field < FormulaFeedback::kFields; ++field) {
        feedback.SetTerm(field, QString::fromUtf8(fault.Formula));
        QCOMPARE(feedback.Message(field), ExpectedLine(field, fault));
        feedback.SetTerm(field, "sin(x)");
        QCOMPARE(feedback.Message(field), QString());
    }
}

void TstFormulaFeedback::statusLineFollowsTheFocusRules()
{
    FormulaFeedback feedback;
    for (int field = 0; field < FormulaFeedback::kFields; ++field)
        feedback.SetTerm(field, "x");
    QCOMPARE(feedback.StatusText(-1), QString());
    feedback.SetTerm(2, "2x");
    feedback.SetTerm(1, "sin(x");
    const QString second = "Formel 2, Zeichen 6: „)“ fehlt";
    const QString third = "Formel 3, Zeichen 2: unerwartetes Zeichen „x“";
    QCOMPARE(feedback.StatusText(-1), second);   // no formula focused: the first
    QCOMPARE(feedback.StatusText(0), QString()); // a well-formed one focused
    QCOMPARE(feedback.StatusText(1), second);
    QCOMPARE(feedback.StatusText(2), third);
    feedback.SetTerm(1, "sin(x)");
    QCOMPARE(feedback.StatusText(-1), third);
}

void TstFormulaFeedback::windowShowsTheFault_data() { lines_data(); }

void TstFormulaFeedback::windowShowsTheFault()
{
    QFETCH(FaultCase, fault);
    ActiveFormFixture f;
    ErrorBoxWatch watch;
    TMainForm& form = *f.form;
    const QString formula = QString::fromUtf8(fault.Formula);

    TypeInto(form.Edit2, formula);
    QCOMPARE(form.Edit2->text(), formula);
    const QString line = ExpectedLine(1, fault);
    if (line.isEmpty()) {
        // An empty field is no error.
        VerifyUnmarked(form, form.Edit2);
        QCOMPARE(form.FormulaStatus->text(), QString());
    } else
        VerifyMarked(form, form.Edit2, line);
    // The other fields stay as they were, the focus where the user typed,
    // the accessible name is the field's own still, and the plot is drawn
    // with the text as typed.
    VerifyUnmarked(form, form.Edit1);
    QCOMPARE(form.Edit3->toolTip(), QString());
    QCOMPARE(QApplication::focusWidget(), form.Edit2);
    QCOMPARE(AccessibleName(form.Edit2), QString("y= (Funktion 2)"));
    QVERIFY(!f.renders.empty());
    QCOMPARE(QString::fromStdString(f.renders.back().Terms[1]), formula);
    QVERIFY(watch.boxes.empty());

    // Mended, every mark goes with the keystroke.
    TypeInto(form.Edit2, "sqrt(x)");
    VerifyUnmarked(form, form.Edit2);
    QCOMPARE(form.FormulaStatus->text(), QString());
}

void TstFormulaFeedback::typingSinKeyByKey()
{
    ActiveFormFixture f;
    TMainForm& form = *f.form;
    TypeInto(form.Edit1, "");
    // Empty is no error: no frame, no line.
    VerifyUnmarked(form, form.Edit1);
    QCOMPARE(form.FormulaStatus->text(), QString());
    for (const auto& [text, line] : SinTypedKeyByKey()) {
        QTest::keyClick(form.Edit1, text.back().toLatin1());
        QCOMPARE(form.Edit1->text(), text);
        if (line.isEmpty()) {
            VerifyUnmarked(form, form.Edit1);
            QCOMPARE(form.FormulaStatus->text(), QString());
        } else
            VerifyMarked(form, form.Edit1, line);
    }
}

// Well-formed but undefined on the whole range: the curve is missing, yet
// the formula is no fault of the user's typing.
void TstFormulaFeedback::undefinedEverywhereIsNoFault()
{
    ActiveFormFixture f;
    TMainForm& form = *f.form;
    TypeInto(form.Edit3, "ln(-x-20)");
    VerifyUnmarked(form, form.Edit3);
    QCOMPARE(form.FormulaStatus->text(), QString());
    QCOMPARE(form.minx->Value(), -10.0L);
    QCOMPARE(form.MaxX->Value(), 10.0L);
}

void TstFormulaFeedback::statusBarFollowsTheFocus()
{
    ActiveFormFixture f;
    TMainForm& form = *f.form;
    const QString second = "Formel 2, Zeichen 6: „)“ fehlt";
    const QString third = "Formel 3, Zeichen 2: unerwartetes Zeichen „x“";
    TypeInto(form.Edit2, "sin(x");
    TypeInto(form.Edit3, "2x");
    QCOMPARE(form.FormulaStatus->text(), third);
    form.Edit1->setFocus();
    QCOMPARE(form.FormulaStatus->text(), QString());
    form.Edit2->setFocus();
    QCOMPARE(form.FormulaStatus->text(), second);
    form.minx->setFocus();
    QCOMPARE(form.FormulaStatus->text(), second);
    form.Edit2->setText("sin(x)"); // mended without the focus
    QCOMPARE(form.FormulaStatus->text(), third);
    QCOMPARE(form.Edit2->toolTip(), QString());
    // Both frames show at once, each for its own field.
    QVERIFY(HasRedFrame(form.Edit3->grab().toImage().convertToFormat(QImage::Format_RGB32)));
    QVERIFY(HasNoRed(form.Edit2->grab().toImage().convertToFormat(QImage::Format_RGB32)));
    // The line is text a screen reader finds in the status bar.
    QCOMPARE(AccessibleName(form.FormulaStatus), third);
    QCOMPARE(form.FormulaStatus->parentWidget(), form.StatusBar1);
}

// What a screen reader reads for the field, found from the window down:
// its name, its role and, while the formula is malformed, the line as its
// description.
void TstFormulaFeedback::descriptionInTheAccessibleTree()
{
    ActiveFormFixture f;
    TMainForm& form = *f.form;
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
    QVERIFY(window);
    int number = 0;
    for (QLineEdit* field : {form.Edit1, form.Edit2, form.Edit3}) {
        QAccessibleInterface* face = FindInTree(window, field);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::EditableText);
        QCOMPARE(face->text(QAccessible::Name), QString("y= (Funktion %1)").arg(++number));
        QCOMPARE(face->text(QAccessible::Description), QString());
    }
    TypeInto(form.Edit3, "x^2+(");
    QAccessibleInterface* face = FindInTree(window, form.Edit3);
    QVERIFY(face);
    QCOMPARE(face->text(QAccessible::Description), QString("Formel 3, Zeichen 6: Operand fehlt"));
    QCOMPARE(face->text(QAccessible::Name), QString("y= (Funktion 3)"));
    QCOMPARE(face->text(QAccessible::Value), QString("x^2+("));
    QTest::keyClicks(form.Edit3, "1)");
    QCOMPARE(face->text(QAccessible::Description), QString());
    // The status bar's line is in the tree as well.
    TypeInto(form.Edit3, "x)");
    QAccessibleInterface* status = FindInTree(window, form.FormulaStatus);
    QVERIFY(status);
    QCOMPARE(status->text(QAccessible::Name), QString("Formel 3, Zeichen 2: „)“ zu viel"));
}

PLOTWERK_APP_TEST_MAIN(TstFormulaFeedback)
#include "tst_feedback.moc"
