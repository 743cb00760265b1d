// The main window's controls, defaults and handlers: every setting change
// renders the plot exactly once, with the value the control holds.
#include "form_fixture.h"

#include "analysis_widgets/analysis_panel.h"
#include "analysis_widgets/analysis_side.h"
#include "widgets/spin_edit.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>

using namespace plotwerk;
using namespace plotwerk::test;

// Each test builds a form of its own, so none leans on what another left behind. Defaults and
// captions are read from a plain TMainForm. Tests of handlers use FormFixture, whose list of
// renders holds the settings each render was given: a test clears the list, changes something,
// then checks how many entries came and what they hold. Clearing comes after the fixture is built,
// so that earlier renders do not count.
class TstMainForm : public QObject {
    Q_OBJECT
private slots:
    void fieldKindsRangesAndDefaults_data();
    void fieldKindsRangesAndDefaults();
    void otherDefaults();
    void tabOrderFollowsTheSettingsTable();
    void menuCaptions();
    void clearingAndTypingMinxRendersEachText();
    void everySettingRendersOnceWithItsValue();
    void swatchDialogConfirmedOrCancelled_data();
    void swatchDialogConfirmedOrCancelled();
    void fontDialogRedrawsEitherWay_data();
    void fontDialogRedrawsEitherWay();
};

// One row per number field; the test runs anew, with a new form, for each. In the six axis rows
// both bounds are 0, which sets no limit: the default text -10.00 already lies outside 0 to 0.
void TstMainForm::fieldKindsRangesAndDefaults_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("integer");
    QTest::addColumn<double>("minValue");
    QTest::addColumn<double>("maxValue");
    QTest::addColumn<double>("increment");
    QTest::addColumn<QString>("text");
    QTest::newRow("minx") << "minx" << false << 0.0 << 0.0 << 1.0 << "-10.00";
    QTest::newRow("MinY") << "MinY" << false << 0.0 << 0.0 << 1.0 << "-10.00";
    QTest::newRow("MaxX") << "MaxX" << false << 0.0 << 0.0 << 1.0 << "10.00";
    QTest::newRow("MaxY") << "MaxY" << false << 0.0 << 0.0 << 1.0 << "10.00";
    QTest::newRow("stepx") << "stepx" << false << 0.0 << 0.0 << 1.0 << "1.00";
    QTest::newRow("stepy") << "stepy" << false << 0.0 << 0.0 << 1.0 << "1.00";
    // These three fields have real bounds. The lower ones lie above zero, so a line thickness,
    // width or height of 0 is out of range.
    QTest::newRow("DickEd") << "DickEd" << false << 0.00001 << 1000000.0 << 0.1 << "0.50";
    QTest::newRow("BreitEd") << "BreitEd" << true << 1.0 << 1000000.0 << 1.0 << "150";
    QTest::newRow("HochEd") << "HochEd" << true << 1.0 << 1000000.0 << 1.0 << "150";
}

// The field is looked up by its object name among the children of Panel1, so a row's name must
// match in upper and lower case too ("minx", but "MinY"). A failed QVERIFY leaves the function,
// which keeps a missing field from being dereferenced.
void TstMainForm::fieldKindsRangesAndDefaults()
{
    QFETCH(QString, field);
    QFETCH(bool, integer);
    QFETCH(double, minValue);
    QFETCH(double, maxValue);
    QFETCH(double, increment);
    QFETCH(QString, text);
    TMainForm form;
    auto* spin = form.Panel1->findChild<SpinEdit*>(field);
    QVERIFY(spin);
    QCOMPARE(spin->ValueType() == SpinValueType::Integer, integer);
    // The casts give both sides of QCOMPARE the same type, which it requires.
    QCOMPARE(double(spin->MinValue()), minValue);
    QCOMPARE(double(spin->MaxValue()), maxValue);
    QCOMPARE(double(spin->Increment()), increment);
    QCOMPARE(spin->Text(), text);
}

void TstMainForm::otherDefaults()
{
    TMainForm form;
    QCOMPARE(form.windowTitle(), QString("Vantlo Plotwerk 1.0"));
    QCOMPARE(form.size(), QSize(870, 640));
    QCOMPARE(form.Panel1->height(), 137);
    QCOMPARE(form.StatusBar1->height(), 19);
    const PlotSettings s = form.CurrentPlotSettings();
    // Comparing with a fresh PlotSettings shows that window and settings agree on the formulas;
    // the literal two lines on pins the text itself, so that changing both together still fails.
    const PlotSettings expected; // the program's defaults
    QCOMPARE(s.Terms, expected.Terms);
    QCOMPARE(s.Terms[0], std::string("(sin(x*pi)*cos(x*pi/2))*3"));
    QVERIFY(s.ShowAchsen && s.ShowValues && s.GitterCheck && s.DrawTermsCheck);
    QVERIFY(form.AutoSize->isChecked());
    // The three arrays run in parallel: entry i of each belongs to the same swatch. A swatch moved
    // in one must be moved in the others.
    const std::array<TColor, 6> colours{clBlack, clBlue, clRed, clWhite, clBlack, clSilver};
    const std::array<ColorSwatch*, 6> swatches{form.Shape1, form.Shape2, form.Shape3,
                                               form.Shape4, form.Shape5, form.Shape6};
    const std::array<const char*, 6> hints{"Linienfarbe Funktion 1", "Linienfarbe Funktion 2",
                                           "Linienfarbe Funktion 3", "Hintergrundfarbe",
                                           "Farbe der Achsen",       "Gitterfarbe"};
    for (std::size_t i = 0; i < swatches.size(); ++i) {
        QCOMPARE(swatches[i]->BrushColor(), colours[i]);
        QCOMPARE(swatches[i]->toolTip(), QString(hints[i]));
    }
    QCOMPARE(s.Font.Name, std::string("Courier New"));
    // A negative height is the size of the characters in pixels: 11 pixels at 96 dpi are 8.25
    // points.
    QCOMPARE(s.Font.Height, -11);
    QVERIFY(s.Font.Bold);
    QCOMPARE(form.FontBtn->text(), QString("Schriftart..."));
    QVERIFY(!form.FontBtn->icon().isNull());
    QCOMPARE(form.Shape6->geometry(), QRect(640, 40, 65, 17));
    QCOMPARE(form.stepy->geometry(), QRect(544, 84, 81, 21));
}

// Starts in Edit1 and presses Tab once per stop, comparing the focus before each press. Edit1
// stands again at the end of the list to show that the order closes into a ring after PaintBox1.
void TstMainForm::tabOrderFollowsTheSettingsTable()
{
    FormFixture f;
    TMainForm& form = *f.form;
    form.activateWindow();
    // Qt reports a focus widget only while a window of the program is active, so without this wait
    // the first comparison could meet a null pointer.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    const std::vector<QWidget*> order{
        form.Edit1,   form.Edit2,       form.Edit3,          form.minx,       form.MinY,
        form.MaxX,    form.MaxY,        form.ShowAchsen,     form.ShowValues, form.stepx,
        form.stepy,   form.BreitEd,     form.HochEd,         form.AutoSize,   form.DickEd,
        form.FontBtn, form.GitterCheck, form.DrawTermsCheck, form.Shape1,     form.Shape2,
        form.Shape3,  form.Shape5,      form.Shape6,         form.Shape4,     form.PaintBox1,
        form.Edit1};
    form.Edit1->setFocus();
    for (std::size_t i = 0; i < order.size(); ++i) {
        // A control made of several widgets may hand its focus to an inner one; Qt then reports
        // that inner widget, not the control listed.
        QWidget* expected = order[i]->focusProxy() ? order[i]->focusProxy() : order[i];
        QVERIFY2(QApplication::focusWidget() == expected,
                 qPrintable(QString("step %1 expected %2").arg(i).arg(order[i]->objectName())));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

void TstMainForm::menuCaptions()
{
    TMainForm form;
    const QList<QAction*> menus = form.MainMenu1->actions();
    // Checked before the indexing below: a wrong count ends the test here rather than reading past
    // the end of the list.
    QCOMPARE(menus.size(), 5);
    // Each caption with its Alt accelerator, as the German convention has
    // them; the rest of the caption is the user's as ever.
    QCOMPARE(menus[0]->text(), QString("&Datei"));
    QCOMPARE(menus[1]->text(), QString("&Bearbeiten"));
    QCOMPARE(menus[2]->text(), QString("&Ansicht"));
    QCOMPARE(menus[3]->text(), QString("A&nalyse"));
    QCOMPARE(menus[4]->text(), QString("&Hilfe"));
    QStringList file;
    // Separators are written as "-", so the comparison covers the grouping of the items as well as
    // their captions and order.
    for (QAction* a : form.Datei1->actions())
        file << (a->isSeparator() ? QString("-") : a->text());
    QCOMPARE(file,
             QStringList({"&Neu", "Ö&ffnen...", "&Zuletzt geöffnet", "&Speichern",
                          "Speichern &unter...", "-", "&Als Bild speichern...", "-", "&Drucken",
                          "S&eitenansicht...", "Drucker ein&richten...", "-", "&Beenden"}));
    QStringList edit;
    for (QAction* a : form.Bearbeiten1->actions())
        edit << (a->isSeparator() ? QString("-") : a->text());
    QCOMPARE(edit, QStringList({"&Rückgängig", "&Wiederholen", "-", "Diagramm &kopieren"}));
    QStringList help;
    for (QAction* a : form.Hilfe1->actions())
        help << (a->isSeparator() ? QString("-") : a->text());
    QCOMPARE(help, QStringList({"&Formeln und Funktionen", "Ü&ber..."}));
    // Only the document, undo and zoom items have keys; copying in a text
    // field stays the field's.
    const QMap<QString, QString> keys{
        {"Neu", "Ctrl+N"},        {"Öffnen...", "Ctrl+O"},
        {"Speichern", "Ctrl+S"},  {"Speichern unter...", "Ctrl+Shift+S"},
        {"Rückgängig", "Ctrl+Z"}, {"Wiederholen", "Ctrl+Y, Ctrl+Shift+Z"}};
    const QList<QAction*> zoom = form.Explorer->ViewMenu()->actions();
    // Goes through the actions of the whole form, nested menus included, so a shortcut added to an
    // item outside the table fails here.
    for (QAction* a : form.findChildren<QAction*>()) {
        // The table's names have no accelerator marks: "Ö&ffnen..." is looked up as "Öffnen...".
        const QString caption = a->text().remove(u'&');
        if (zoom.contains(a))
            continue;
        QStringList shortcuts;
        for (const QKeySequence& k : a->shortcuts())
            shortcuts << k.toString();
        // The points list's "Kopieren" has Ctrl+C on the list alone, never
        // in a text field.
        if (form.Analysis && a->parent() == form.Analysis->Panel->PointTree) {
            QCOMPARE(shortcuts.join(", "), QString("Ctrl+C"));
            QCOMPARE(a->shortcutContext(), Qt::WidgetWithChildrenShortcut);
            continue;
        }
        // A caption missing from the table yields an empty string, which demands that the action
        // has no shortcut. With two shortcuts their order counts: "Ctrl+Y" must come first for
        // "Wiederholen".
        QVERIFY2(shortcuts.join(", ") == keys.value(caption), qPrintable(caption));
    }
}

// Delete empties the selected text, then "-" and "5" are typed one by one, giving the texts "",
// "-" and "-5". The first two are no numbers and render with 0; the last gives -5. That makes
// three renders, and the copy count rises by the same three.
void TstMainForm::clearingAndTypingMinxRendersEachText()
{
    FormFixture f;
    QLineEdit* editor = f.form->minx->Editor();
    editor->setFocus();
    editor->selectAll();
    // Cleared after focusing and selecting, so that only renders caused by the keys are counted.
    f.renders.clear();
    const int copies = f.form->CopyCount();
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, "-5");
    QCOMPARE(f.renders.size(), std::size_t(3));
    QCOMPARE(double(f.renders[0].MinX), 0.0);
    QCOMPARE(double(f.renders[1].MinX), 0.0);
    QCOMPARE(double(f.renders[2].MinX), -5.0);
    QCOMPARE(f.form->CopyCount() - copies, 3);
}

void TstMainForm::everySettingRendersOnceWithItsValue()
{
    FormFixture f;
    TMainForm& form = *f.form;
    // The name serves the failure message, the second member makes the change, and the third tells
    // whether the rendered settings show it.
    struct Case {
        const char* name;
        std::function<void()> change;
        std::function<bool(const PlotSettings&)> shows;
    };
    // All cases act on one form and their changes add up, so each predicate looks only at its own
    // setting. Every change must differ from the value before it: Step(1) takes MaxY from 10 to 11
    // and DickEd from 0.5 to 0.6, and a click clears a box that starts checked. The thickness is
    // compared with a tolerance because 0.1 has no exact binary form.
    const std::vector<Case> cases{
        {"Edit1", [&] { form.Edit1->setText("x"); }, [](auto& s) { return s.Terms[0] == "x"; }},
        {"Edit2", [&] { form.Edit2->setText("2"); }, [](auto& s) { return s.Terms[1] == "2"; }},
        {"Edit3", [&] { form.Edit3->setText("3"); }, [](auto& s) { return s.Terms[2] == "3"; }},
        {"MinY", [&] { form.MinY->SetText("-3"); }, [](auto& s) { return s.MinY == -3; }},
        {"MaxX", [&] { form.MaxX->SetText("4"); }, [](auto& s) { return s.MaxX == 4; }},
        {"MaxY", [&] { form.MaxY->Step(1); }, [](auto& s) { return s.MaxY == 11; }},
        {"stepx", [&] { form.stepx->SetText("2"); }, [](auto& s) { return s.StepX == 2; }},
        {"stepy", [&] { form.stepy->Step(1); }, [](auto& s) { return s.StepY == 2; }},
        {"DickEd", [&] { form.DickEd->Step(1); },
         [](auto& s) { return std::abs(s.LineThicknessMm - 0.6L) < 1e-12L; }},
        {"ShowAchsen", [&] { form.ShowAchsen->click(); }, [](auto& s) { return !s.ShowAchsen; }},
        {"ShowValues", [&] { form.ShowValues->click(); }, [](auto& s) { return !s.ShowValues; }},
        {"GitterCheck", [&] { form.GitterCheck->click(); }, [](auto& s) { return !s.GitterCheck; }},
        {"DrawTermsCheck", [&] { form.DrawTermsCheck->click(); },
         [](auto& s) { return !s.DrawTermsCheck; }},
    };
    for (const Case& c : cases) {
        f.renders.clear();
        c.change();
        // Counted before Settle, so the render has to happen within the change itself; the second
        // count then finds any that follow late.
        QVERIFY2(f.renders.size() == 1, c.name);
        QVERIFY2(c.shows(f.renders[0]), c.name);
        f.Settle();
        QVERIFY2(f.renders.size() == 1, c.name); // nothing more once the toolkit repaints
    }
}

// The rows use a different mouse button each, and all three must open the dialog; the button
// travels as an int and is cast back for the press.
void TstMainForm::swatchDialogConfirmedOrCancelled_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<int>("button");
    QTest::newRow("left, confirmed") << true << int(Qt::LeftButton);
    QTest::newRow("right, confirmed") << true << int(Qt::RightButton);
    QTest::newRow("middle, cancelled") << false << int(Qt::MiddleButton);
}

void TstMainForm::swatchDialogConfirmedOrCancelled()
{
    QFETCH(bool, confirm);
    QFETCH(int, button);
    FormFixture f;
    f.renders.clear();
    QColor offered;
    // Arranged before the press, because the results are read straight after it. The colour is
    // changed in the cancelled case too, which shows that the choice is then dropped.
    AnswerNextDialog<QColorDialog>([&](QColorDialog* d) {
        offered = d->currentColor();
        d->setCurrentColor(QColor(0x12, 0x34, 0x56));
        confirm ? d->accept() : d->reject();
    });
    QTest::mousePress(f.form->Shape6, Qt::MouseButton(button), {}, QPoint(5, 5));
    // The dialog must open on the swatch's present colour; C0C0C0 is the default clSilver of
    // Shape6.
    QCOMPARE(offered, QColor(0xC0, 0xC0, 0xC0));
    const TColor expected = confirm ? RGBColor(0x12, 0x34, 0x56) : clSilver;
    QCOMPARE(f.form->Shape6->BrushColor(), expected);
    // A cancelled colour dialog renders nothing, unlike the font dialog below.
    QCOMPARE(f.renders.size(), std::size_t(confirm ? 1 : 0));
    if (confirm)
        QCOMPARE(f.renders[0].GridColor, expected);
}

void TstMainForm::fontDialogRedrawsEitherWay_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("change");
    QTest::newRow("changed and confirmed") << true << true;
    QTest::newRow("confirmed as offered") << true << false;
    QTest::newRow("changed and cancelled") << false << true;
}

// Whatever the answer, closing the dialog renders once. Only a font both changed and confirmed
// reaches the settings; otherwise they keep the old one.
void TstMainForm::fontDialogRedrawsEitherWay()
{
    QFETCH(bool, confirm);
    QFETCH(bool, change);
    FormFixture f;
    f.renders.clear();
    // The family the system really uses for Arial, so that the name read back matches even where
    // another font stands in for it.
    const QString other = QFontInfo(QFont("Arial")).family();
    QFont offered;
    AnswerNextDialog<QFontDialog>([&](QFontDialog* d) {
        offered = d->currentFont();
        if (change) {
            QFont chosen(other);
            chosen.setPointSize(12);
            chosen.setItalic(true);
            d->setCurrentFont(chosen);
        }
        confirm ? d->accept() : d->reject();
    });
    f.form->FontBtn->click();
    // Opened on the plot's font: the face "Courier New" stands for, bold.
    QCOMPARE(offered.family(), QFontInfo(QFont("Courier New")).family());
    QVERIFY(offered.bold());
    // Points to pixels at 96 dpi: 8.25 * 96 / 72 = 11. Rounding absorbs a size the dialog holds
    // less exactly.
    QCOMPARE(qRound(offered.pointSizeF() * 96 / 72), 11);
    QCOMPARE(f.renders.size(), std::size_t(1));
    const PlotFont& font = f.renders[0].Font;
    const bool changed = confirm && change;
    // Confirmed as offered, the name stays "Courier New" and is not replaced by the family that
    // stands in for it.
    QCOMPARE(QString::fromStdString(font.Name), changed ? other : QString("Courier New"));
    // The chosen 12 points are 12 * 96 / 72 = 16 pixels, stored as -16.
    QCOMPARE(font.Height, changed ? -16 : -11);
    QCOMPARE(font.Italic, changed);
    QCOMPARE(font.Bold, !changed); // the face chosen in the test is not bold
}

PLOTWERK_APP_TEST_MAIN(TstMainForm)
#include "tst_main_form.moc"
