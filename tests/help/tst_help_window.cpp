// "Hilfe" → "Formeln und Funktionen" in the running main window: the menu
// item with its accelerator, one window with its exact title beside the
// plot, the text read-only and named for screen readers, which read it
// through the text interface, and the find field.
#include "app/form_fixture.h"
#include "formula/decimal_separator.h"
#include "help/formula_help_window.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTextBrowser>

using namespace plotwerk;
using namespace plotwerk::test;

namespace {

QList<FormulaHelpWindow*> HelpWindows(TMainForm& form)
{
    return form.findChildren<FormulaHelpWindow*>();
}

FormulaHelpWindow* OpenFromMenu(TMainForm& form)
{
    const QList<QAction*> items = form.Hilfe1->actions();
    const auto item = std::find_if(items.begin(), items.end(), [](QAction* a) {
        return a->text() == QStringLiteral("&Formeln und Funktionen");
    });
    if (item == items.end())
        return nullptr;
    (*item)->trigger();
    // The command runs once the menu has returned.
    const bool shown = QTest::qWaitFor(
        [&] { return HelpWindows(form).size() == 1 && HelpWindows(form)[0]->isVisible(); }, 10000);
    return shown ? HelpWindows(form)[0] : nullptr;
}

} // namespace

class TstHelpWindow : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { SetDecimalSeparator('.'); }

    void opensFromTheMenu()
    {
        FormFixture f;
        // First in "Hilfe", before the about box.
        QCOMPARE(f.form->Hilfe1->actions().first()->text(),
                 QStringLiteral("&Formeln und Funktionen"));
        QCOMPARE(f.form->Hilfe1->actions().last(), f.form->ber1);
        FormulaHelpWindow* help = OpenFromMenu(*f.form);
        QVERIFY(help);
        QCOMPARE(help->windowTitle(), QStringLiteral("Formeln und Funktionen"));
        QVERIFY(help->isWindow());
        QVERIFY(!help->isModal());
        QVERIFY(help->Text->isReadOnly());
        QVERIFY(help->Text->toPlainText().contains("arcsin"));
        QVERIFY(help->Text->toPlainText().contains("Rechenzeichen"));
        // The main window stays usable beside it.
        QVERIFY(f.form->isEnabled());
        QVERIFY(!QApplication::activeModalWidget());
        // Asked again, the same window comes to the front.
        help->hide();
        QCOMPARE(OpenFromMenu(*f.form), help);
        QCOMPARE(HelpWindows(*f.form).size(), 1);
    }

    // Screen readers find the text by its name and read it through the
    // accessible text interface, where they can search it.
    void screenReadersReadTheText()
    {
        FormFixture f;
        FormulaHelpWindow* help = OpenFromMenu(*f.form);
        QVERIFY(help);
        QCOMPARE(help->Text->accessibleName(), QStringLiteral("Formeln und Funktionen"));
        QVERIFY(!help->FindField->accessibleName().isEmpty());
        QAccessibleInterface* text = QAccessible::queryAccessibleInterface(help->Text);
        QVERIFY(text);
        QCOMPARE(text->text(QAccessible::Name), QStringLiteral("Formeln und Funktionen"));
        QVERIFY(text->state().readOnly);
        QAccessibleTextInterface* reading = text->textInterface();
        QVERIFY(reading);
        const QString read = reading->text(0, reading->characterCount());
        for (const char* part : {"heaviside", "Kreiszahl", "Potenz", "Beispiele"})
            QVERIFY2(read.contains(QString::fromUtf8(part)), part);
    }

    // Typing searches from the top, Enter finds the next place; a word
    // that is not there is said so.
    void findField()
    {
        FormFixture f;
        FormulaHelpWindow* help = OpenFromMenu(*f.form);
        QVERIFY(help);
        QTest::keyClicks(help->FindField, "Heaviside");
        QCOMPARE(help->Text->textCursor().selectedText(), QStringLiteral("heaviside"));
        QVERIFY(help->FindStatus->text().isEmpty());
        const int first = help->Text->textCursor().position();
        help->FindField->clear();
        QTest::keyClicks(help->FindField, "sin");
        const int sinFirst = help->Text->textCursor().position();
        QTest::keyClick(help->FindField, Qt::Key_Return);
        QCOMPARE(help->Text->textCursor().selectedText().toLower(), QStringLiteral("sin"));
        QVERIFY(help->Text->textCursor().position() > sinFirst);
        QVERIFY(first > 0);
        help->FindField->clear();
        QTest::keyClicks(help->FindField, "zzqx");
        QCOMPARE(help->FindStatus->text(), QStringLiteral("„zzqx“ nicht gefunden"));
    }

    // The numbers are written with the separator the formula fields take.
    void writtenWithTheUsersSeparator()
    {
        SetDecimalSeparator(',');
        FormFixture f;
        FormulaHelpWindow* help = OpenFromMenu(*f.form);
        QVERIFY(help);
        QVERIFY(help->Text->toPlainText().contains("0,5*x^3"));
        QVERIFY(!help->Text->toPlainText().contains("0.5"));
    }
};

PLOTWERK_APP_TEST_MAIN(TstHelpWindow)
#include "tst_help_window.moc"
