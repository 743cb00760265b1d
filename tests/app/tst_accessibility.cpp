// The main window for keyboard and screen-reader users: every field is
// named after its label, the colour swatches are named by their hints, take
// the focus from Tab after the other controls and edit their colour on
// Space and Enter, and the buttons have names.
#include "form_fixture.h"

#include "app/about/about_box.h"
#include "app/plot_description.h"
#include "widgets/spin_edit.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QColorDialog>
#include <QLabel>
#include <QPushButton>

using namespace plotwerk;
using namespace plotwerk::test;

namespace {

// Asks through the accessibility interface, which is what a screen reader gets, and not through
// the widget's own property. A widget without an interface gives a text that no expected name
// equals, so the comparison fails readably instead of dereferencing null.
QString AccessibleName(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString("(no interface)");
}

// Looks the field up by its object name, which is case-sensitive: "minx" and "MinY" are both spelt
// as the form has them. An unknown name gives null, so callers verify the result before using it.
QWidget* Field(TMainForm& form, const QString& name)
{
    return form.Panel1->findChild<QWidget*>(name);
}

} // namespace

// Qt Test calls the private slots; one ending in _data fills the table for the slot of the same
// name, which then runs once per row.
class TstAccessibility : public QObject {
    Q_OBJECT
private slots:
    void fieldsAreNamedAfterTheirLabels_data();
    void fieldsAreNamedAfterTheirLabels();
    void swatchesAreNamedButtonsOutOfTheMouseFocus();
    void swatchFromTheKeyboard_data();
    void swatchFromTheKeyboard();
    void swatchPressedByAScreenReader();
    void buttonsHaveNames();
    void formulaLabelsStayShort();
    void numericFieldsTellValueAndRange_data();
    void numericFieldsTellValueAndRange();
    void swatchesDescribeTheirColour();
    void plotIsNamedAndDescribedAtEveryRedraw();
    void plotDescription_data();
    void plotDescription();
};

void TstAccessibility::fieldsAreNamedAfterTheirLabels_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("name");
    const std::pair<const char*, const char*> rows[] = {
        {"Edit1", "y= (Funktion 1)"},
        {"Edit2", "y= (Funktion 2)"},
        {"Edit3", "y= (Funktion 3)"},
        {"minx", "Min x:"},
        {"MinY", "Min y:"},
        {"MaxX", "Max x:"},
        {"MaxY", "Max y:"},
        {"stepx", "Einteilung X:"},
        {"stepy", "Einteilung Y:"},
        {"DickEd", "Liniendicke in mm:"},
        {"BreitEd", "Diagramm Breite in mm:"},
        {"HochEd", "Diagramm Höhe in mm:"},
    };
    // The field's object name doubles as the row's tag, so a failure names the field at once.
    for (const auto& [field, name] : rows)
        QTest::newRow(field) << QString(field) << QString::fromUtf8(name);
}

void TstAccessibility::fieldsAreNamedAfterTheirLabels()
{
    QFETCH(QString, field);
    QFETCH(QString, name);
    TMainForm form;
    QWidget* widget = Field(form, field);
    QVERIFY(widget);
    QCOMPARE(AccessibleName(widget), name);
    // What a screen reader reads is the widget that holds the focus.
    if (auto* spin = qobject_cast<SpinEdit*>(widget)) {
        // The spin box passes its focus on to an inner editor. A name on the outer widget alone
        // would be lost when the focus arrives, so both must carry it.
        QCOMPARE(widget->focusProxy(), spin->Editor());
        QCOMPARE(AccessibleName(spin->Editor()), name);
        QCOMPARE(QAccessible::queryAccessibleInterface(spin->Editor())->role(),
                 QAccessible::EditableText);
    }
}

void TstAccessibility::swatchesAreNamedButtonsOutOfTheMouseFocus()
{
    TMainForm form;
    const std::pair<ColorSwatch*, const char*> swatches[] = {
        {form.Shape1, "Linienfarbe Funktion 1"}, {form.Shape2, "Linienfarbe Funktion 2"},
        {form.Shape3, "Linienfarbe Funktion 3"}, {form.Shape4, "Hintergrundfarbe"},
        {form.Shape5, "Farbe der Achsen"},       {form.Shape6, "Gitterfarbe"},
    };
    for (const auto& [swatch, name] : swatches) {
        QCOMPARE(AccessibleName(swatch), QString(name));
        QCOMPARE(swatch->toolTip(), QString(name));
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(swatch);
        // face needs no null check here: without an interface the name comparison above would
        // already have failed and left the test.
        QCOMPARE(face->role(), QAccessible::Button);
        QVERIFY(face->actionInterface());
        QVERIFY(face->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
        // A click must leave the focus in the field being typed (its value
        // is clamped only when the focus moves on).
        QCOMPARE(swatch->focusPolicy(), Qt::TabFocus);
    }
}

// Return and Enter are different key codes in Qt, the main key and the one on the keypad, so each
// has its own row. The cancelled row checks that a colour chosen in the dialog is dropped on
// reject.
void TstAccessibility::swatchFromTheKeyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("confirm");
    QTest::newRow("Space, confirmed") << int(Qt::Key_Space) << true;
    QTest::newRow("Return, confirmed") << int(Qt::Key_Return) << true;
    QTest::newRow("Enter, cancelled") << int(Qt::Key_Enter) << false;
}

void TstAccessibility::swatchFromTheKeyboard()
{
    QFETCH(int, key);
    QFETCH(bool, confirm);
    FormFixture f;
    TMainForm& form = *f.form;
    // Keyboard focus exists only in an active window; without the wait QApplication::focusWidget()
    // could be null in the loop below.
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Tab from the last control of the settings table reaches the swatches.
    form.DrawTermsCheck->setFocus();
    // Each Tab goes to whichever widget has the focus by then, so the loop follows the real tab
    // order. Shape6 must be the fifth stop after DrawTermsCheck; a control added in between
    // changes the count.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.Shape6);
    // Showing and sizing the form may already have recorded renderings; the counts below are to
    // cover the colour change alone.
    f.renders.clear();
    QColor offered;
    // Must be set up before the key press, because the dialog opens during it and the lines after
    // the key press already rely on the answer.
    AnswerNextDialog<QColorDialog>([&](QColorDialog* d) {
        offered = d->currentColor();
        d->setCurrentColor(QColor(0x12, 0x34, 0x56));
        // The new colour is set before either ending, so a cancelled dialog has something to
        // discard.
        confirm ? d->accept() : d->reject();
    });
    QTest::keyClick(form.Shape6, Qt::Key(key));
    // The dialog has to start from the swatch's present colour. offered begins as an invalid
    // colour, so this also fails if no dialog came up.
    QCOMPARE(offered, QColor(0xC0, 0xC0, 0xC0));
    const TColor expected = confirm ? RGBColor(0x12, 0x34, 0x56) : clSilver;
    QCOMPARE(form.Shape6->BrushColor(), expected);
    // Confirming redraws exactly once, cancelling not at all. With a cancelled dialog renders is
    // empty, hence the condition before renders[0].
    QCOMPARE(f.renders.size(), std::size_t(confirm ? 1 : 0));
    if (confirm)
        QCOMPARE(f.renders[0].GridColor, expected);
    // Other keys do nothing.
    QTest::keyClick(form.Shape6, Qt::Key_A);
    QCOMPARE(f.renders.size(), std::size_t(confirm ? 1 : 0));
}

// Takes the path of an assistive tool: the press action is invoked directly, with no key, no focus
// and no activated window.
void TstAccessibility::swatchPressedByAScreenReader()
{
    FormFixture f;
    TMainForm& form = *f.form;
    f.renders.clear();
    bool opened = false;
    AnswerNextDialog<QColorDialog>([&](QColorDialog* d) {
        opened = true;
        d->setCurrentColor(QColor(0x65, 0x43, 0x21));
        d->accept();
    });
    QAccessible::queryAccessibleInterface(form.Shape4)
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    // Unlike the key press, the action may return before the dialog has opened, so the dialog and
    // then the new colour are waited for. The rendering is checked only after that.
    QTRY_VERIFY(opened);
    QTRY_COMPARE(form.Shape4->BrushColor(), RGBColor(0x65, 0x43, 0x21));
    QCOMPARE(f.renders.size(), std::size_t(1));
    QCOMPARE(f.renders[0].BackgroundColor, RGBColor(0x65, 0x43, 0x21));
}

void TstAccessibility::buttonsHaveNames()
{
    TMainForm form;
    QCOMPARE(AccessibleName(form.FontBtn), QString::fromUtf8("Schriftart wählen"));
    TAboutBox about;
    auto* web = about.findChild<QPushButton*>("ThemedBtn1");
    auto* ok = about.findChild<QPushButton*>("BitBtn1");
    QVERIFY(web && ok);
    QCOMPARE(AccessibleName(web), QString::fromUtf8("Website öffnen"));
    QCOMPARE(AccessibleName(ok), QString("OK"));
}

// The number that tells the three formula fields apart belongs to their accessible names, such as
// "y= (Funktion 1)"; the visible labels must not grow with it.
void TstAccessibility::formulaLabelsStayShort()
{
    TMainForm form;
    for (const char* label : {"Label1", "Label2", "Label3"})
        QCOMPARE(form.findChild<QLabel*>(label)->text(), QString("y="));
}

// An invalid QVariant stands for a field without limits.
void TstAccessibility::numericFieldsTellValueAndRange_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<QVariant>("minimum");
    QTest::addColumn<QVariant>("maximum");
    QTest::newRow("minx, no range") << "minx"
                                    << "-2.5" << -2.5 << QVariant() << QVariant();
    QTest::newRow("BreitEd") << "BreitEd"
                             << "120" << 120.0 << QVariant(1.0) << QVariant(1000000.0);
    QTest::newRow("DickEd") << "DickEd"
                            << "0.25" << 0.25 << QVariant(0.00001) << QVariant(1000000.0);
    // Text that is no number still needs a numeric value: "x" in HochEd reports 1, which is also
    // its minimum.
    QTest::newRow("HochEd, not a number") << "HochEd"
                                          << "x" << 1.0 << QVariant(1.0) << QVariant(1000000.0);
}

void TstAccessibility::numericFieldsTellValueAndRange()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(QVariant, minimum);
    QFETCH(QVariant, maximum);
    TMainForm form;
    auto* spin = qobject_cast<SpinEdit*>(Field(form, field));
    QVERIFY(spin);
    spin->SetText(text);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(spin);
    QCOMPARE(face->role(), QAccessible::SpinBox);
    QAccessibleValueInterface* values = face->valueInterface();
    QVERIFY(values);
    QCOMPARE(values->currentValue().toDouble(), value);
    QCOMPARE(values->minimumValue().isValid(), minimum.isValid());
    if (minimum.isValid()) {
        QCOMPARE(values->minimumValue().toDouble(), minimum.toDouble());
        QCOMPARE(values->maximumValue().toDouble(), maximum.toDouble());
    }
    // The text is reported as typed even where the value is a substitute: "x" stays "x" while the
    // value says 1.
    QCOMPARE(face->text(QAccessible::Value), text);
}

void TstAccessibility::swatchesDescribeTheirColour()
{
    TMainForm form;
    const auto description = [](QWidget* w) {
        return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Description);
    };
    QCOMPARE(description(form.Shape1), QString("schwarz"));
    QCOMPARE(description(form.Shape2), QString("blau"));
    QCOMPARE(description(form.Shape3), QString("rot"));
    QCOMPARE(description(form.Shape4), QString::fromUtf8("weiß"));
    QCOMPARE(description(form.Shape6), QString("silbergrau"));
    // A colour without a name of its own is told by its decimal parts: 0x12, 0x34 and 0x56 become
    // 18, 52 and 86. The description must follow the change at once, with no event processing in
    // between.
    form.Shape6->SetBrushColor(RGBColor(0x12, 0x34, 0x56));
    QCOMPARE(description(form.Shape6), QString::fromUtf8("Rot 18, Grün 52, Blau 86"));
}

void TstAccessibility::plotIsNamedAndDescribedAtEveryRedraw()
{
    FormFixture f;
    TMainForm& form = *f.form;
    // The same interface is kept through the edits below, so its description has to be current
    // whenever it is read.
    QAccessibleInterface* plot = QAccessible::queryAccessibleInterface(form.PaintBox1);
    QCOMPARE(plot->text(QAccessible::Name), QString("Diagramm"));
    QVERIFY(plot->text(QAccessible::Description)
                .endsWith("y = abs(x) rot; x von -10 bis 10, y von -10 bis 10"));
    // With the first and third formula cleared, only the second remains in the description, and it
    // keeps its own colour. The comparison follows without a wait, so the edits must update the
    // description synchronously.
    form.Edit1->clear();
    form.Edit3->clear();
    form.MaxX->SetText("3");
    QCOMPARE(plot->text(QAccessible::Description),
             QString("y = sqrt(x) blau; x von -10 bis 3, y von -10 bis 10"));
}

void TstAccessibility::plotDescription_data()
{
    QTest::addColumn<QStringList>("terms");
    QTest::addColumn<double>("minX");
    QTest::addColumn<double>("maxY");
    QTest::addColumn<QString>("expected");
    QTest::newRow("defaults")
        << QStringList{"(sin(x*pi)*cos(x*pi/2))*3", "sqrt(x)", "abs(x)"} << -10.0 << 10.0
        << "y = (sin(x*pi)*cos(x*pi/2))*3 schwarz; y = sqrt(x) blau; y = abs(x) rot; "
           "x von -10 bis 10, y von -10 bis 10";
    // Blanks alone count as an empty formula, and fractions are written with a point here, not a
    // comma.
    QTest::newRow("only the second, fractions")
        << QStringList{"", "sqrt(x)", "  "} << -2.5 << 0.125
        << "y = sqrt(x) blau; x von -2.5 bis 10, y von -10 bis 0.125";
    QTest::newRow("nothing drawn")
        << QStringList{"", "", ""} << -10.0 << 10.0 << "x von -10 bis 10, y von -10 bis 10";
}

void TstAccessibility::plotDescription()
{
    QFETCH(QStringList, terms);
    QFETCH(double, minX);
    QFETCH(double, maxY);
    QFETCH(QString, expected);
    // Only the formulas and two of the limits are set; the colours, MaxX = 10 and MinY = -10 in
    // the expected texts come from the defaults of PlotSettings.
    PlotSettings settings;
    for (int i = 0; i < 3; ++i)
        settings.Terms[std::size_t(i)] = terms[i].toStdString();
    settings.MinX = minX;
    settings.MaxY = maxY;
    QCOMPARE(PlotDescription(settings), expected);
}

// The application object is created before any test runs, as the widgets built in the tests
// require.
PLOTWERK_APP_TEST_MAIN(TstAccessibility)
#include "tst_accessibility.moc"
