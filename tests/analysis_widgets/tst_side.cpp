// The menu "Analyse" with its panel and value table on a stand-in window
// (a menu bar with "Hilfe", three formula fields, a plot widget): where the
// menu stands, the "f′" boxes asking for derivatives and redraws, the boxes
// set silently from a document, points and marks only while the panel
// shows, the value table following the fields, and errors of the window's
// redraw handed to its report.
#include "analysis_view/drawn_derivative.h"
#include "analysis_widgets/analysis_panel.h"
#include "analysis_widgets/analysis_side.h"
#include "analysis_widgets/value_table_dialog.h"
#include "formula/decimal_separator.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

using namespace plotwerk;

namespace {

struct StandIn {
    QMainWindow window;
    QMenu* help = window.menuBar()->addMenu(QStringLiteral("Hilfe"));
    QWidget* plot = new QWidget;
    std::array<QLineEdit*, 3> formulas{new QLineEdit, new QLineEdit, new QLineEdit};
    int redraws = 0;
    bool redrawFails = false;
    std::vector<std::exception_ptr> errors;
    AnalysisSide* side = nullptr;

    StandIn()
    {
        auto* central = new QWidget;
        auto* layout = new QVBoxLayout(central);
        for (QLineEdit* field : formulas)
            layout->addWidget(field);
        layout->addWidget(plot);
        window.setCentralWidget(central);
        AnalysisWindow parts;
        parts.Window = &window;
        parts.MenuBefore = help->menuAction();
        parts.Plot = plot;
        parts.Formulas = formulas;
        parts.Settings = [this] { return Settings(); };
        parts.Redraw = [this] {
            ++redraws;
            if (redrawFails)
                throw std::runtime_error("Diagramm zu groß");
        };
        parts.ReportError = [this](std::exception_ptr error) { errors.push_back(error); };
        side = new AnalysisSide(parts);
        window.show();
    }

    PlotSettings Settings()
    {
        PlotSettings s;
        for (std::size_t i = 0; i < s.Terms.size(); ++i)
            s.Terms[i] = formulas[i]->text().toStdString();
        s.MinX = -2;
        s.MaxX = 2;
        s.StepX = 0.5L;
        return s;
    }
};

} // namespace

class TstSide : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { SetDecimalSeparator(','); }
    void menuBeforeHelp();
    void derivativeBoxes();
    void pointsWhileThePanelShows();
    void valueTableFollowsTheFields();
};

void TstSide::menuBeforeHelp()
{
    StandIn w;
    const QList<QAction*> menus = w.window.menuBar()->actions();
    QCOMPARE(menus.size(), 2);
    QCOMPARE(menus[0], w.side->Menu->menuAction());
    QCOMPARE(w.side->Menu->objectName(), QStringLiteral("Analyse1"));
    QCOMPARE(menus[1], w.help->menuAction());
    QCOMPARE(w.side->Menu->actions(), (QList<QAction*>{w.side->PointsAction, w.side->TableAction}));
    QVERIFY(!w.side->PointsAction->isChecked());
    QVERIFY(!w.side->Panel->isVisible());
    QCOMPARE(w.window.dockWidgetArea(w.side->Panel), Qt::RightDockWidgetArea);
}

void TstSide::derivativeBoxes()
{
    StandIn w;
    w.formulas[1]->setText(QStringLiteral("x^3-2,5*x"));
    QCOMPARE(w.side->DerivativeTerms(), (std::array<std::string, 3>{}));
    w.side->Panel->DerivativeBoxes[1]->setChecked(true);
    QCOMPARE(w.redraws, 1);
    const std::optional<std::string> drawn = DrawnDerivative("x^3-2,5*x", ',');
    QVERIFY(drawn && !drawn->empty());
    QCOMPARE(w.side->DerivativeTerms(), (std::array<std::string, 3>{"", *drawn, ""}));
    // The box follows the field: an empty field asks for nothing.
    w.formulas[1]->clear();
    QCOMPARE(w.side->DerivativeTerms(), (std::array<std::string, 3>{}));

    // Set from a document: silent, and read back as the document keeps it.
    w.side->SetBoxes({true, false, true}, true);
    QCOMPARE(w.redraws, 1);
    QCOMPARE(w.side->DerivativeBoxes(), (std::array<bool, 3>{true, false, true}));
    QVERIFY(w.side->PointsInDiagram());

    // A redraw that fails reaches the window's report, not the toolkit.
    w.redrawFails = true;
    w.side->Panel->DerivativeBoxes[1]->setChecked(true);
    QCOMPARE(w.errors.size(), std::size_t(1));
}

void TstSide::pointsWhileThePanelShows()
{
    StandIn w;
    w.formulas[0]->setText(QStringLiteral("x^2-1"));
    w.side->Panel->MarksInPrints->setChecked(true);
    QVERIFY(w.side->MarksFor(w.Settings()).empty());
    QCOMPARE(w.side->Follow(w.Settings()), QString());

    w.side->PointsAction->trigger();
    QTRY_VERIFY(w.side->Panel->isVisible());
    // Shown, the panel asks for a drawing so that list and marks follow.
    QTRY_VERIFY(w.redraws >= 2);
    const std::vector<PlotMark> marks = w.side->MarksFor(w.Settings());
    // The zeros -1 and 1 and the minimum at 0 of formula 1, in its colour.
    for (const std::pair<double, double>& point : {std::pair{-1.0, 0.0}, {1.0, 0.0}, {0.0, -1.0}})
        QVERIFY2(
            std::any_of(marks.begin(), marks.end(),
                        [&point](const PlotMark& m) {
                            return m.Curve == 0 && fabs(m.X - Extended(point.first)) < 1e-9L &&
                                   fabs(m.Y - Extended(point.second)) < 1e-9L;
                        }),
            qPrintable(QStringLiteral("no mark at (%1 | %2)").arg(point.first).arg(point.second)));
    QVERIFY(w.side->Follow(w.Settings()).startsWith(QStringLiteral("; Besondere Punkte: ")));
    QVERIFY(w.side->Panel->PointTree->topLevelItemCount() > 0);
    // Unchecked, the marks stay on the screen only.
    w.side->Panel->MarksInPrints->setChecked(false);
    QVERIFY(w.side->MarksFor(w.Settings()).empty());

    w.side->Panel->close();
    QTRY_VERIFY(!w.side->PointsAction->isChecked());
    QCOMPARE(w.side->Follow(w.Settings()), QString());
    QVERIFY(w.errors.empty());
}

void TstSide::valueTableFollowsTheFields()
{
    StandIn w;
    w.formulas[0]->setText(QStringLiteral("x*2"));
    QVERIFY(!w.side->Table());
    w.side->TableAction->trigger();
    QTRY_VERIFY(w.side->Table() && w.side->Table()->isVisible());
    ValueTableDialog& table = *w.side->Table();
    QCOMPARE(table.parentWidget(), &w.window);
    // The plot's x range by its scale step: -2 to 2 by 0.5.
    QCOMPARE(table.StartEdit->text(), QStringLiteral("-2"));
    QCOMPARE(table.EndEdit->text(), QStringLiteral("2"));
    QCOMPARE(table.StepEdit->text(), QStringLiteral("0,5"));
    QCOMPARE(table.Table().Xs.size(), std::size_t(9));
    QCOMPARE(table.Table().Columns, std::vector<int>{1});
    w.formulas[2]->setText(QStringLiteral("1/x"));
    QCOMPARE(table.Table().Columns, (std::vector<int>{1, 3}));
    QCOMPARE(table.Message->text(), QStringLiteral("9 Zeilen"));
    QVERIFY(w.errors.empty());
}

QTEST_MAIN(TstSide)
#include "tst_side.moc"
