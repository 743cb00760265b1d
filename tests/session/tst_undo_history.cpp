// The undo history: steps named after their field, typing merged per field,
// gestures as one step, redo dropped by a new change, and the saved mark
// reached again exactly when the saved document is shown again.
#include "session/undo_history.h"

#include <QTest>

using namespace plotwerk;

namespace {

PlotDocument WithTerm(std::string term)
{
    PlotDocument d;
    d.Plot.Terms[0] = std::move(term);
    return d;
}

} // namespace

class TstUndoHistory : public QObject {
    Q_OBJECT
private slots:
    void typingMergesUntilAnotherFieldIsTouched();
    void stepsWithoutKeyNeverMerge();
    void undoAndRedoWalkTheSnapshots();
    void aNewChangeDropsWhatCouldBeRedone();
    void typingBackToTheStartLeavesNoStep();
    void unchangedDocumentsRecordNothing();
    void gestureIsOneStep();
    void savedMark_data();
    void savedMark();
    void resetStartsAfresh();
};

void TstUndoHistory::typingMergesUntilAnotherFieldIsTouched()
{
    UndoHistory h;
    h.Record(WithTerm("x"), "Formel 1", "Formel 1");
    h.Record(WithTerm("x+"), "Formel 1", "Formel 1");
    h.Record(WithTerm("x+1"), "Formel 1", "Formel 1");
    QCOMPARE(h.StepCount(), std::size_t(1));
    PlotDocument both = WithTerm("x+1");
    both.Plot.Terms[1] = "2";
    h.Record(both, "Formel 2", "Formel 2");
    QCOMPARE(h.StepCount(), std::size_t(2));
    QCOMPARE(h.UndoName(), std::string("Formel 2"));
    // Back in the first field: a new step, though its key was used before.
    h.BreakMerge();
    PlotDocument third = both;
    third.Plot.Terms[0] = "x+12";
    h.Record(third, "Formel 1", "Formel 1");
    QCOMPARE(h.StepCount(), std::size_t(3));
    // The same field after a focus change is a step of its own too.
    h.BreakMerge();
    PlotDocument fourth = third;
    fourth.Plot.Terms[0] = "x+123";
    h.Record(fourth, "Formel 1", "Formel 1");
    QCOMPARE(h.StepCount(), std::size_t(4));
    QCOMPARE(h.Undo(), third);
    QCOMPARE(h.Undo(), both);
    QCOMPARE(h.Undo(), WithTerm("x+1"));
    QCOMPARE(h.Undo(), PlotDocument{});
    QVERIFY(!h.CanUndo());
}

void TstUndoHistory::stepsWithoutKeyNeverMerge()
{
    UndoHistory h;
    PlotDocument d;
    d.Plot.ShowAchsen = false;
    h.Record(d, "Achsen zeigen");
    d.Plot.ShowAchsen = true;
    h.Record(d, "Achsen zeigen");
    QCOMPARE(h.StepCount(), std::size_t(2));
    QCOMPARE(h.Undo().Plot.ShowAchsen, false);
    QCOMPARE(h.Undo().Plot.ShowAchsen, true);
}

void TstUndoHistory::undoAndRedoWalkTheSnapshots()
{
    UndoHistory h;
    PlotDocument a, b, c;
    a.Plot.BackgroundColor = clBlack;
    b = a;
    b.Plot.Font.Bold = false;
    c = b;
    c.WidthMm = 80;
    h.Record(a, "Hintergrundfarbe");
    h.Record(b, "Schriftart");
    h.Record(c, "Diagrammbreite", "Diagrammbreite");
    QCOMPARE(h.UndoName(), std::string("Diagrammbreite"));
    QCOMPARE(h.RedoName(), std::string());
    QCOMPARE(h.Undo(), b);
    QCOMPARE(h.RedoName(), std::string("Diagrammbreite"));
    QCOMPARE(h.UndoName(), std::string("Schriftart"));
    QCOMPARE(h.Undo(), a);
    QCOMPARE(h.Undo(), PlotDocument{});
    // At the ends nothing moves.
    QCOMPARE(h.Undo(), PlotDocument{});
    QCOMPARE(h.Redo(), a);
    QCOMPARE(h.Redo(), b);
    QCOMPARE(h.Redo(), c);
    QCOMPARE(h.Redo(), c);
    QVERIFY(!h.CanRedo());
}

void TstUndoHistory::aNewChangeDropsWhatCouldBeRedone()
{
    UndoHistory h;
    h.Record(WithTerm("a"), "Formel 1", "Formel 1");
    h.BreakMerge();
    h.Record(WithTerm("ab"), "Formel 1", "Formel 1");
    h.Undo();
    // Typing on after an undo never merges into the step undone.
    h.Record(WithTerm("ac"), "Formel 1", "Formel 1");
    QVERIFY(!h.CanRedo());
    QCOMPARE(h.StepCount(), std::size_t(2));
    QCOMPARE(h.Undo(), WithTerm("a"));
}

void TstUndoHistory::typingBackToTheStartLeavesNoStep()
{
    UndoHistory h;
    h.Record(WithTerm("q"), "Formel 1", "Formel 1");
    h.Record(PlotDocument{}, "Formel 1", "Formel 1");
    QCOMPARE(h.StepCount(), std::size_t(0));
    QVERIFY(!h.Modified());
    QVERIFY(!h.CanUndo());
}

void TstUndoHistory::unchangedDocumentsRecordNothing()
{
    UndoHistory h;
    h.Record(PlotDocument{}, "Min x", "Min x");
    h.Record(PlotDocument{}, "Farbe der Achsen");
    QCOMPARE(h.StepCount(), std::size_t(0));
    QVERIFY(!h.Modified());
}

void TstUndoHistory::gestureIsOneStep()
{
    UndoHistory h;
    h.Record(WithTerm("x"), "Formel 1", "Formel 1");
    PlotDocument d = WithTerm("x");
    h.BeginGesture("Zoom");
    for (int i = 1; i <= 5; ++i) {
        d.Plot.MinX = -10 + i;
        h.Record(d, "Min x", "Min x");
        d.Plot.MaxX = 10 - i;
        h.Record(d, "Max x", "Max x");
    }
    h.EndGesture();
    QCOMPARE(h.StepCount(), std::size_t(2));
    QCOMPARE(h.UndoName(), std::string("Zoom"));
    // The next gesture is a step of its own.
    h.BeginGesture("Verschieben");
    d.Plot.MinY = 3;
    h.Record(d, "Min y", "Min y");
    h.EndGesture();
    // And typing after it does not merge into it.
    d.Plot.MinY = 4;
    h.Record(d, "Min y", "Min y");
    QCOMPARE(h.StepCount(), std::size_t(4));
    h.Undo();
    QCOMPARE(h.UndoName(), std::string("Verschieben"));
    h.Undo();
    QCOMPARE(h.Current().Plot.MinX, Extended(-5));
    QCOMPARE(h.Undo(), WithTerm("x"));
}

void TstUndoHistory::savedMark_data()
{
    // Steps: "u" undo, "r" redo, "s" save, "t" typing in Formel 1 (merging),
    // "b" focus moved away, "c" a colour change.
    QTest::addColumn<QString>("actions");
    QTest::addColumn<bool>("modified");
    QTest::newRow("fresh") << "" << false;
    QTest::newRow("changed") << "c" << true;
    QTest::newRow("changed and undone") << "cu" << false;
    QTest::newRow("saved") << "cs" << false;
    QTest::newRow("undone below the save") << "csu" << true;
    QTest::newRow("undone and redone to the save") << "csur" << false;
    QTest::newRow("typed after saving") << "tst" << true;
    QTest::newRow("typed after saving, undone") << "tstu" << false;
    QTest::newRow("saved, undone, changed anew") << "ccsuc" << true;
    QTest::newRow("saved state out of reach") << "ccsuuc" << true;
    QTest::newRow("out of reach, undone") << "ccsuucu" << true;
}

void TstUndoHistory::savedMark()
{
    QFETCH(QString, actions);
    QFETCH(bool, modified);
    UndoHistory h;
    PlotDocument d;
    int counter = 0;
    for (const QChar a : actions) {
        if (a == u'u') {
            d = h.Undo();
        } else if (a == u'r') {
            d = h.Redo();
        } else if (a == u's') {
            h.MarkSaved();
        } else if (a == u't') {
            d.Plot.Terms[0] += "1";
            h.Record(d, "Formel 1", "Formel 1");
        } else if (a == u'b') {
            h.BreakMerge();
        } else if (a == u'c') {
            d.Plot.GridColor = TColor(++counter);
            h.Record(d, "Gitterfarbe");
        }
    }
    QCOMPARE(h.Modified(), modified);
}

void TstUndoHistory::resetStartsAfresh()
{
    UndoHistory h;
    h.Record(WithTerm("a"), "Formel 1", "Formel 1");
    h.Reset(WithTerm("b"));
    QVERIFY(!h.CanUndo() && !h.CanRedo() && !h.Modified());
    QCOMPARE(h.Current(), WithTerm("b"));
    // A recovered plot starts as unsaved, and stays so however far back.
    h.Reset(WithTerm("c"), false);
    QVERIFY(h.Modified());
    h.Record(WithTerm("cd"), "Formel 1", "Formel 1");
    h.Undo();
    QVERIFY(h.Modified());
}

QTEST_GUILESS_MAIN(TstUndoHistory)
#include "tst_undo_history.moc"
