// Undo and redo in the window: every kind of change is one step named after
// its control, Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z restore the fields and the
// plot exactly wherever the focus is, typing in one field merges until
// another is touched, and a text field's own undo never acts.
#include "form_fixture.h"

#include "analysis_widgets/analysis_panel.h"
#include "analysis_widgets/analysis_side.h"
#include "document_window/undo_wiring.h"
#include "widgets/spin_edit.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QFontDialog>
#include <QFontInfo>
#include <QMenu>

using namespace plotwerk;
using namespace plotwerk::test;

namespace {

enum Change {
    TypedFormula,
    TypedNumber,
    SpinSteps,
    CheckBox,
    AutoSizeBox,
    Colour,
    Font,
    TypedSize,
    Gesture,
    DerivativeBox,
    PointsBox
};

// The settings drawn, without what the analysis boxes add.
PlotSettings Plain(PlotSettings s)
{
    s.DerivativeTerms = {};
    s.Marks.clear();
    return s;
}

void Press(TMainForm& form, const char* keys)
{
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &form;
    const QKeySequence sequence(QString::fromLatin1(keys));
    QTest::keySequence(target, sequence);
}

} // namespace

class TstUndo : public QObject {
    Q_OBJECT
private slots:
    void everyKindOfChange_data();
    void everyKindOfChange();
    void typingMergesPerField();
    void keysActOnTheWindowNotTheField();
    void fieldMenuOffersTheWindowsUndo();
};

void TstUndo::everyKindOfChange_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<QString>("name");
    QTest::newRow("formula") << int(TypedFormula) << "Formel 3";
    QTest::newRow("number typed") << int(TypedNumber) << "Min x";
    QTest::newRow("spin steps") << int(SpinSteps) << "Einteilung Y";
    QTest::newRow("check box") << int(CheckBox) << "Einteilung zeigen";
    QTest::newRow("automatic size") << int(AutoSizeBox) << "Diagrammbreite automatisch";
    QTest::newRow("colour") << int(Colour) << "Farbe der Achsen";
    QTest::newRow("font") << int(Font) << "Schriftart";
    QTest::newRow("size typed") << int(TypedSize) << "Diagrammbreite";
    QTest::newRow("zoom gesture") << int(Gesture) << "Zoom";
    QTest::newRow("derivative box") << int(DerivativeBox) << "f′ (Formel 2)";
    QTest::newRow("points box") << int(PointsBox) << "Punkte im Diagramm";
}

void TstUndo::everyKindOfChange()
{
    QFETCH(int, change);
    QFETCH(QString, name);
    FormFixture f;
    TMainForm& form = *f.form;
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    if (change == TypedSize)
        form.AutoSize->setChecked(false);
    form.History.Reset(form.CurrentDocument());
    const PlotDocument before = form.CurrentDocument();
    switch (Change(change)) {
    case TypedFormula:
        form.Edit3->setFocus();
        QTest::keyClicks(form.Edit3, "+x/2");
        break;
    case TypedNumber:
        form.minx->Editor()->setFocus();
        form.minx->Editor()->selectAll();
        QTest::keyClicks(form.minx->Editor(), "-4.5");
        break;
    case SpinSteps:
        form.stepy->Editor()->setFocus();
        QTest::keyClick(form.stepy->Editor(), Qt::Key_Up);
        QTest::keyClick(form.stepy->Editor(), Qt::Key_Up);
        break;
    case CheckBox: QTest::mouseClick(form.ShowValues, Qt::LeftButton, {}, QPoint(5, 8)); break;
    case AutoSizeBox: form.AutoSize->click(); break;
    case Colour:
        AnswerNextDialog<QColorDialog>([](QColorDialog* d) {
            d->setCurrentColor(QColor(0x12, 0x34, 0x56));
            d->accept();
        });
        QTest::mousePress(form.Shape5, Qt::LeftButton, {}, QPoint(5, 5));
        break;
    case Font:
        AnswerNextDialog<QFontDialog>([](QFontDialog* d) {
            QFont chosen(QFontInfo(QFont("Arial")).family());
            chosen.setPointSize(12);
            chosen.setItalic(true);
            d->setCurrentFont(chosen);
            d->accept();
        });
        form.FontBtn->click();
        break;
    case TypedSize:
        form.BreitEd->Editor()->setFocus();
        form.BreitEd->Editor()->selectAll();
        QTest::keyClicks(form.BreitEd->Editor(), "99");
        break;
    case Gesture:
        form.BeginGesture("Zoom");
        form.minx->SetValue(-2);
        form.MaxX->SetValue(2);
        form.MinY->SetValue(-1);
        form.MaxY->SetValue(1);
        form.EndGesture();
        break;
    case DerivativeBox: form.Analysis->Panel->DerivativeBoxes[1]->click(); break;
    case PointsBox: form.Analysis->Panel->MarksInPrints->click(); break;
    }
    // Back from a dialog, the window is active again, as the window manager
    // makes it (offscreen, the hidden dialog would stay the active window).
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    const PlotDocument after = form.CurrentDocument();
    QVERIFY(!(after == before));
    QCOMPARE(form.History.StepCount(), std::size_t(1));
    QCOMPARE(form.Undo->UndoAction->text().remove(u'&'), "Rückgängig: " + name);
    QVERIFY(!form.Undo->RedoAction->isEnabled());
    QVERIFY(form.History.Modified());

    // Each key where the focus is now: the fields, the plot and the mark.
    Press(form, "Ctrl+Z");
    QCOMPARE(form.CurrentDocument(), before);
    QTRY_VERIFY(Plain(f.renders.back()) == before.Plot);
    // f′ of formula 2 leaves the plot and comes back with the box.
    QCOMPARE(f.renders.back().DerivativeTerms[1].empty(), true);
    QVERIFY(!form.History.Modified());
    QVERIFY(!form.Undo->UndoAction->isEnabled());
    QCOMPARE(form.Undo->RedoAction->text().remove(u'&'), "Wiederholen: " + name);
    Press(form, "Ctrl+Y");
    QCOMPARE(form.CurrentDocument(), after);
    QTRY_VERIFY(Plain(f.renders.back()) == after.Plot);
    QCOMPARE(f.renders.back().DerivativeTerms[1].empty(), change != DerivativeBox);
    QVERIFY(form.History.Modified());
    Press(form, "Ctrl+Z");
    QCOMPARE(form.CurrentDocument(), before);
    Press(form, "Ctrl+Shift+Z");
    QCOMPARE(form.CurrentDocument(), after);
    // The menu items do the same.
    form.Undo->UndoAction->trigger();
    QCOMPARE(form.CurrentDocument(), before);
    form.Undo->RedoAction->trigger();
    QCOMPARE(form.CurrentDocument(), after);
}

void TstUndo::typingMergesPerField()
{
    FormFixture f;
    TMainForm& form = *f.form;
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    const PlotDocument start = form.CurrentDocument();
    const QString maxY = form.MaxY->Text();
    form.Edit1->setFocus();
    QTest::keyClicks(form.Edit1, "+1");
    const PlotDocument first = form.CurrentDocument();
    form.MaxY->Editor()->setFocus();
    form.MaxY->Editor()->selectAll();
    QTest::keyClicks(form.MaxY->Editor(), "20");
    const PlotDocument second = form.CurrentDocument();
    form.Edit1->setFocus();
    QTest::keyClicks(form.Edit1, "+2");
    QCOMPARE(form.History.StepCount(), std::size_t(3));
    QCOMPARE(form.Undo->UndoAction->text().remove(u'&'), QString("Rückgängig: Formel 1"));
    Press(form, "Ctrl+Z");
    QCOMPARE(form.CurrentDocument(), second);
    QCOMPARE(form.Undo->UndoAction->text().remove(u'&'), QString("Rückgängig: Max y"));
    Press(form, "Ctrl+Z");
    QCOMPARE(form.CurrentDocument(), first);
    QCOMPARE(form.MaxY->Text(), maxY);
    Press(form, "Ctrl+Z");
    QCOMPARE(form.CurrentDocument(), start);
    // Typing after undo starts a new history from here.
    QTest::keyClicks(form.Edit1, "7");
    QVERIFY(!form.Undo->RedoAction->isEnabled());
    QCOMPARE(form.History.StepCount(), std::size_t(1));
}

void TstUndo::keysActOnTheWindowNotTheField()
{
    FormFixture f;
    TMainForm& form = *f.form;
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.Edit1->setFocus();
    QTest::keyClicks(form.Edit1, "ab");
    form.Edit2->setFocus();
    QTest::keyClicks(form.Edit2, "c");
    // Back in the first field, whose own undo would take back "ab": the
    // window's takes back the last step, in the second field.
    form.Edit1->setFocus();
    QTest::keyClick(form.Edit1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form.Edit2->text(), QString("sqrt(x)"));
    QCOMPARE(form.Edit1->text(), QString("(sin(x*pi)*cos(x*pi/2))*3ab"));
    // In a numeric field too.
    const QString thickness = form.DickEd->Text();
    form.DickEd->Editor()->setFocus();
    QTest::keyClick(form.DickEd->Editor(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form.Edit1->text(), QString("(sin(x*pi)*cos(x*pi/2))*3"));
    QCOMPARE(form.DickEd->Text(), thickness);
    // Nothing left to undo: the key does nothing at all, in the field too.
    form.Edit1->setFocus();
    QTest::keyClick(form.Edit1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form.Edit1->text(), QString("(sin(x*pi)*cos(x*pi/2))*3"));
    QTest::keyClick(form.Edit1, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(form.Edit1->text(), QString("(sin(x*pi)*cos(x*pi/2))*3ab"));
    QCOMPARE(form.Edit2->text(), QString("sqrt(x)"));
}

void TstUndo::fieldMenuOffersTheWindowsUndo()
{
    FormFixture f;
    TMainForm& form = *f.form;
    form.Edit3->setFocus();
    QTest::keyClicks(form.Edit3, "+1");
    QStringList names;
    QTimer::singleShot(0, [&] {
        QMenu* shown = nullptr;
        QTRY_VERIFY(shown = qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        for (QAction* a : shown->actions())
            names << (a->objectName().isEmpty() ? a->text() : a->objectName());
        shown->close();
    });
    QContextMenuEvent press(QContextMenuEvent::Mouse, QPoint(5, 5),
                            form.Edit3->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(form.Edit3, &press);
    QTRY_VERIFY(!names.isEmpty());
    // The window's two items in place of the field's own.
    QVERIFY2(names.size() > 2 && names[0] == form.Undo->UndoAction->objectName() &&
                 names[1] == form.Undo->RedoAction->objectName(),
             qPrintable(names.join(", ")));
    QCOMPARE(form.Undo->UndoAction->text().remove(u'&'), QString("Rückgängig: Formel 3"));
    // The field's own are gone; its other items stay.
    const std::unique_ptr<QMenu> standard(form.Edit3->createStandardContextMenu());
    QStringList own;
    for (QAction* a : standard->actions())
        own << (a->objectName().isEmpty() ? a->text() : a->objectName());
    QCOMPARE(names.mid(2), own.mid(2));
    QVERIFY(!names.contains(own[0]) && !names.contains(own[1]));
}

PLOTWERK_APP_TEST_MAIN(TstUndo)
#include "tst_undo.moc"
