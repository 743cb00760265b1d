// The menu "Analyse" offscreen: the panel lists each formula's points in
// its colour with the user's separator and follows every keystroke, a copy
// carries every digit, the marks show on screen only, "f′" draws the
// derivative and leaves the plot as it was when off again, and the value
// table shows, copies and saves the formulas' values.
#include "form_fixture.h"

#include "analysis_widgets/analysis_panel.h"
#include "analysis_widgets/analysis_side.h"
#include "analysis_widgets/value_table_dialog.h"
#include "formula/decimal_separator.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace plotwerk;
using namespace plotwerk::test;

namespace {

// The tree's texts, children indented by two blanks per level.
QStringList TreeLines(const QTreeWidget* tree)
{
    QStringList lines;
    std::function<void(QTreeWidgetItem*, int)> add = [&](QTreeWidgetItem* item, int depth) {
        lines << QString(depth * 2, u' ') + item->text(0);
        for (int i = 0; i < item->childCount(); ++i)
            add(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        add(tree->topLevelItem(i), 0);
    return lines;
}

QTreeWidgetItem* FindItem(const QTreeWidget* tree, const QString& text)
{
    const QList<QTreeWidgetItem*> found =
        tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

void SetPlot(TMainForm& form, const QString& f1, const QString& f2, const QString& f3)
{
    form.Edit1->setText(f1);
    form.Edit2->setText(f2);
    form.Edit3->setText(f3);
    form.minx->SetValue(-4);
    form.MaxX->SetValue(4);
    form.MinY->SetValue(-5);
    form.MaxY->SetValue(5);
}

QImage Shown(TMainForm& form) { return form.PaintBox1->grab().toImage(); }

} // namespace

class TstAnalysis : public QObject {
    Q_OBJECT

private slots:
    void init() { SetDecimalSeparator(','); }
    void cleanup() { SetDecimalSeparator('.'); }

    void menuBeforeHilfe()
    {
        FormFixture f;
        TMainForm& form = *f.form;
        QStringList menus;
        for (QAction* action : form.MainMenu1->actions())
            menus << action->text().remove(u'&');
        QCOMPARE(menus, (QStringList{"Datei", "Bearbeiten", "Ansicht", "Analyse", "Hilfe"}));
        QStringList entries;
        for (QAction* action : form.Analysis->Menu->actions())
            entries << action->text().remove(u'&');
        QCOMPARE(entries, (QStringList{"Besondere Punkte", "Wertetabelle..."}));
        QVERIFY(!form.Analysis->Panel->isVisible());
    }

    void panelListsThePoints()
    {
        FormFixture f;
        TMainForm& form = *f.form;
        SetPlot(form, "x^2-4", "", "2*x+4");
        form.Shape3->SetBrushColor(0x008000);
        form.Analysis->PointsAction->trigger();
        QTRY_VERIFY(form.Analysis->Panel->isVisible());
        const QTreeWidget* tree = form.Analysis->Panel->PointTree;
        QTRY_COMPARE(TreeLines(tree),
                     (QStringList{"y = x^2-4", "  Nullstellen", "    (-2 | 0)", "    (2 | 0)",
                                  "  Tiefpunkte", "    (0 | -4)", "  y-Achsenabschnitt",
                                  "    (0 | -4)", "y = 2*x+4", "  Nullstellen", "    (-2 | 0)",
                                  "  y-Achsenabschnitt", "    (0 | 4)", "Schnittpunkte",
                                  "  f1 und f3: (-2 | 0)", "  f1 und f3: (4 | 12)"}));
        // Each formula's entries in its colour.
        QCOMPARE(FindItem(tree, "(2 | 0)")->foreground(0).color(), QColor(Qt::black));
        QCOMPARE(FindItem(tree, "(0 | 4)")->foreground(0).color(), QColor(0, 128, 0));
        // The plot's description names them.
        QVERIFY2(form.PaintBox1->accessibleDescription().contains(
                     "Besondere Punkte: y = x^2-4: Nullstellen (-2 | 0), (2 | 0); Tiefpunkte"),
                 qPrintable(form.PaintBox1->accessibleDescription()));
        // Closing the panel unchecks the menu's entry.
        form.Analysis->Panel->close();
        QTRY_VERIFY(!form.Analysis->PointsAction->isChecked());
    }

    // Ten significant digits with the user's separator; a copy with all.
    void digitsAndCopy()
    {
        FormFixture f;
        TMainForm& form = *f.form;
        SetPlot(form, "x^2-2", "", "");
        form.Analysis->PointsAction->trigger();
        QTRY_VERIFY(form.Analysis->Panel->isVisible());
        const QTreeWidget* tree = form.Analysis->Panel->PointTree;
        QTRY_VERIFY(FindItem(tree, "Nullstellen"));
        QTreeWidgetItem* zero = FindItem(tree, "Nullstellen")->child(1);
        QVERIFY(zero->text(0).startsWith("(1,414213562 | "));
        form.Analysis->Panel->PointTree->setCurrentItem(zero);
        // Ctrl+C is the list's key where the list has the focus.
        form.Analysis->Panel->PointTree->setFocus();
        QTRY_VERIFY(form.Analysis->Panel->PointTree->hasFocus());
        QApplication::clipboard()->clear();
        QTest::keySequence(form.Analysis->Panel->PointTree, QKeySequence::Copy);
        QVERIFY2(QApplication::clipboard()->text().startsWith("(1,4142135623730950488 | "),
                 qPrintable(QApplication::clipboard()->text()));
    }

    void followsEveryKeystroke()
    {
        FormFixture f;
        TMainForm& form = *f.form;
        SetPlot(form, "x-1", "", "");
        form.Analysis->PointsAction->trigger();
        QTRY_VERIFY(form.Analysis->Panel->isVisible());
        const QTreeWidget* tree = form.Analysis->Panel->PointTree;
        QTRY_VERIFY(FindItem(tree, "(1 | 0)"));
        form.Edit1->setFocus();
        form.Edit1->end(false);
        QTest::keyClick(form.Edit1, Qt::Key_Backspace);
        QTest::keyClicks(form.Edit1, "3");
        QVERIFY(FindItem(tree, "(3 | 0)"));
        QVERIFY(!FindItem(tree, "(1 | 0)"));
        // A malformed formula has no points; the others keep theirs.
        form.Edit2->setText("2*x+");
        QCOMPARE(tree->topLevelItemCount(), 1);
    }

    // Marks on the screen only: the bitmap that export and copy take stays
    // as it was; selecting an entry changes its mark. (A diagram of fixed
    // size, which the panel beside it leaves as it is.)
    void marksOnScreenOnly()
    {
        FormFixture f;
        TMainForm& form = *f.form;
        form.AutoSize->setChecked(false);
        SetPlot(form, "x^2-4", "", "");
        f.Settle();
        const QImage bitmap = form.Bitmap().copy();
        const QImage plain = Shown(form);
        form.Analysis->PointsAction->trigger();
        QTRY_VERIFY(FindItem(form.Analysis->Panel->PointTree, "(2 | 0)"));
        f.Settle();
        QCOMPARE(form.Bitmap(), bitmap);
        QTRY_VERIFY(Shown(form) != plain);
        const QImage marked = Shown(form);
        QCOMPARE(marked.size(), plain.size());
        form.Analysis->Panel->PointTree->setCurrentItem(
            FindItem(form.Analysis->Panel->PointTree, "(2 | 0)"));
        QTRY_VERIFY(Shown(form) != marked);
        form.Analysis->Panel->close();
        QTRY_COMPARE(Shown(form), plain);
        QCOMPARE(form.Bitmap(), bitmap);
    }

    // "Punkte im Diagramm" draws the points into the plot itself, and so
    // into every print, copy and export; off again, the plot is as before.
    void marksInPrints()
    {
        FormFixture f;
        TMainForm& form = *f.form;
        form.AutoSize->setChecked(false);
        SetPlot(form, "x^2-4", "", "");
        form.Analysis->PointsAction->trigger();
        QTRY_VERIFY(FindItem(form.Analysis->Panel->PointTree, "(2 | 0)"));
        f.Settle();
        const QImage bitmap = form.Bitmap().copy();
        QVERIFY(form.CurrentPlotSettings().Marks.empty());
        form.Analysis->Panel->MarksInPrints->setChecked(true);
        const std::vector<PlotMark> marks = form.CurrentPlotSettings().Marks;
        QCOMPARE(marks.size(), std::size_t(4)); // two zeros, the minimum, the intercept
        QCOMPARE(marks[1].X, Extended(2));
        QCOMPARE(marks[1].Curve, 0);
        QCOMPARE(f.renders.back().Marks, marks);
        QVERIFY(form.Bitmap() != bitmap);
        form.Analysis->Panel->MarksInPrints->setChecked(false);
        QCOMPARE(form.Bitmap(), bitmap);
    }

    // "f′" draws the derivative (in every output); off again, the plot is
    // what it was to the byte.
    void derivativeCurve()
    {
        FormFixture f;
        TMainForm& form = *f.form;
        SetPlot(form, "x^2-4", "0,5*x^3", "");
        const QImage before = form.Bitmap().copy();
        form.Analysis->Panel->DerivativeBoxes[1]->setChecked(true);
        QCOMPARE(f.renders.back().DerivativeTerms, (std::array<std::string, 3>{"", "1,5*x^2", ""}));
        QVERIFY(form.Bitmap() != before);
        QCOMPARE(form.CurrentPlotSettings().DerivativeTerms[1], "1,5*x^2");
        form.Analysis->Panel->DerivativeBoxes[1]->setChecked(false);
        QCOMPARE(f.renders.back().DerivativeTerms, (std::array<std::string, 3>{}));
        QCOMPARE(form.Bitmap(), before);
    }

    void valueTable()
    {
        FormFixture f;
        TMainForm& form = *f.form;
        SetPlot(form, "x^2", "", "1/x");
        form.Analysis->TableAction->trigger();
        QTRY_VERIFY(form.Analysis->Table() && form.Analysis->Table()->isVisible());
        ValueTableDialog& table = *form.Analysis->Table();
        QCOMPARE(table.StartEdit->text(), "-4");
        QCOMPARE(table.EndEdit->text(), "4");
        QCOMPARE(table.StepEdit->text(), "1");
        QCOMPARE(table.TableView->model()->rowCount(), 9);
        table.StartEdit->setText("-1");
        table.EndEdit->setText("1");
        table.StepEdit->setText("0,5");
        const QAbstractItemModel& model = *table.TableView->model();
        QCOMPARE(model.rowCount(), 5);
        QCOMPARE(model.columnCount(), 3);
        QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), "f3: 1/x");
        QCOMPARE(model.index(1, 1).data().toString(), "0,25");
        QCOMPARE(model.index(2, 2).data().toString(), "");

        table.CopyButton->click();
        QCOMPARE(QApplication::clipboard()->text(), "x\tf1\tf3\n"
                                                    "-1\t1\t-1\n"
                                                    "-0,5\t0,25\t-2\n"
                                                    "0\t0\t\n"
                                                    "0,5\t0,25\t2\n"
                                                    "1\t1\t1\n");

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("tabelle.csv");
        table.AskFileName = [&](QWidget*) { return path; };
        table.SaveButton->click();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // For a spreadsheet that reads the decimal comma.
        QCOMPARE(file.readAll(), QByteArray("x;f1;f3\r\n-1;1;-1\r\n-0,5;0,25;-2\r\n0;0;\r\n"
                                            "0,5;0,25;2\r\n1;1;1\r\n"));

        // The table follows the formulas; fields that make no table say why.
        form.Edit1->setText("2*x");
        QCOMPARE(model.index(0, 1).data().toString(), "-2");
        table.StepEdit->setText("0");
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(table.Message->text(), "Die Schrittweite muss größer als 0 sein");
        QVERIFY(!table.SaveButton->isEnabled());
        table.StepEdit->setText("1e-9");
        QCOMPARE(table.Message->text(), "Die Tabelle hätte mehr als 1000000 Zeilen");
        table.StepEdit->setText("eins");
        QCOMPARE(table.Message->text(), "„eins“ ist keine Zahl");
    }
};

PLOTWERK_APP_TEST_MAIN(TstAnalysis)
#include "tst_analysis.moc"
