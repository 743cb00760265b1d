// The settings form's room in the window, offscreen (a screen of 800 x 600
// pixels): the panel "Besondere Punkte" widens the window by the width it
// takes where the screen has room, the form scrolls sideways where it has
// none, and the window's minimum size shows every control whole once
// scrolled to, with the panel open or closed.
#include "form_fixture.h"

#include "analysis_widgets/analysis_panel.h"
#include "analysis_widgets/analysis_side.h"
#include "app/form_room.h"

#include <QDockWidget>
#include <QMenuBar>
#include <QScrollArea>
#include <QStatusBar>

using namespace plotwerk;
using namespace plotwerk::test;

namespace {

// The form's controls: every widget the panel places itself.
QList<QWidget*> Controls(const TMainForm& form)
{
    return form.Panel1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
}

// Whether the whole control shows inside the window: neither cut off by
// the window's edge nor hidden behind the panel or another part.
bool ShowsWhole(const TMainForm& form, QWidget* control)
{
    const QRect inWindow(control->mapTo(&form, QPoint(0, 0)), control->size());
    return control->isVisible() && form.rect().contains(inWindow) &&
           control->visibleRegion() == QRegion(control->rect());
}

// The controls that do not show whole as the window stands.
QStringList Clipped(const TMainForm& form)
{
    QStringList clipped;
    for (QWidget* control : Controls(form))
        if (!ShowsWhole(form, control))
            clipped << control->objectName();
    return clipped;
}

// The controls that do not show whole even when the form is scrolled to
// them (by the scroll area they sit in, where there is one).
QStringList Unreachable(const TMainForm& form)
{
    QStringList unreachable;
    for (QWidget* control : Controls(form)) {
        for (QWidget* up = control->parentWidget(); up; up = up->parentWidget())
            if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
                scroll->ensureWidgetVisible(control, 0, 0);
                break;
            }
        FormFixture::Settle();
        if (!ShowsWhole(form, control))
            unreachable << control->objectName();
    }
    return unreachable;
}

void OpenPanel(TMainForm& form, bool open)
{
    if (form.Analysis->PointsAction->isChecked() != open)
        form.Analysis->PointsAction->trigger();
    QTRY_COMPARE(form.Analysis->Panel->isVisible(), open);
    FormFixture::Settle();
}

} // namespace

class TstFormRoom : public QObject {
    Q_OBJECT
private slots:
    void widenedWithin_data();
    void widenedWithin();
    void panelWidensTheWindow();
    void panelWhereTheScreenEndsScrollsTheForm();
    void laterDockWidensTheWindowToo();
    void tabbingShowsEachControlWhole();
    void minimumSizeKeepsEveryControlReachable_data();
    void minimumSizeKeepsEveryControlReachable();
};

void TstFormRoom::widenedWithin_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<int>("extra");
    QTest::addColumn<QRect>("widened");
    const QRect screen(0, 0, 1280, 1000);
    QTest::newRow("room on the right")
        << QRect(100, 50, 870, 640) << 300 << QRect(100, 50, 1170, 640);
    QTest::newRow("moved left to end on the screen")
        << QRect(300, 50, 870, 640) << 300 << QRect(110, 50, 1170, 640);
    QTest::newRow("no wider than the screen")
        << QRect(300, 50, 870, 640) << 600 << QRect(0, 50, 1280, 640);
    QTest::newRow("already wider keeps its width")
        << QRect(-20, 50, 1400, 640) << 300 << QRect(-20, 50, 1400, 640);
    QTest::newRow("nothing to add") << QRect(100, 50, 870, 640) << 0 << QRect(100, 50, 870, 640);
}

void TstFormRoom::widenedWithin()
{
    QFETCH(QRect, frame);
    QFETCH(int, extra);
    QFETCH(QRect, widened);
    QCOMPARE(WidenedWithin(frame, extra, QRect(0, 0, 1280, 1000)), widened);
    // On a second screen to the right the same, shifted.
    QCOMPARE(WidenedWithin(frame.translated(1280, 0), extra, QRect(1280, 0, 1280, 1000)),
             widened.translated(1280, 0));
}

// A narrow window on the left of the screen: the panel adds its width to
// the window's, so the form keeps all it had, and takes it back on closing.
void TstFormRoom::panelWidensTheWindow()
{
    FormFixture f(QSize(400, 300));
    TMainForm& form = *f.form;
    form.move(0, 0);
    FormFixture::Settle();
    const QSize before = form.size();
    const int central = form.centralWidget()->width();
    const QRect plot = form.ScrollBox1->geometry();

    OpenPanel(form, true);
    QTRY_COMPARE(form.centralWidget()->width(), central);
    QVERIFY2(form.width() > before.width() + 100, qPrintable(QString::number(form.width())));
    QCOMPARE(form.height(), before.height());
    QCOMPARE(form.ScrollBox1->geometry(), plot);
    const QRect panel(form.Analysis->Panel->mapTo(&form, QPoint(0, 0)),
                      form.Analysis->Panel->size());
    QVERIFY(form.rect().contains(panel));
    QVERIFY(panel.left() >= form.centralWidget()->geometry().right());

    OpenPanel(form, false);
    QTRY_COMPARE(form.size(), before);
}

// A window as wide as the screen: the panel takes its width from the form,
// which scrolls sideways; the plot starts below the form's scroll bar, and
// each control shows whole once scrolled to.
void TstFormRoom::panelWhereTheScreenEndsScrollsTheForm()
{
    FormFixture f;
    TMainForm& form = *f.form;
    const QRect screen = form.screen()->availableGeometry();
    form.setGeometry(screen.left(), screen.top(), screen.width(), 500);
    FormFixture::Settle();

    OpenPanel(form, true);
    QTRY_VERIFY(form.Analysis->Panel->width() > 50);
    QCOMPARE(form.width(), screen.width());
    QVERIFY(!Clipped(form).isEmpty());
    QCOMPARE(Unreachable(form), QStringList());
    QVERIFY(form.ScrollBox1->mapTo(&form, QPoint(0, 0)).y() >=
            form.DrawTermsCheck->mapTo(&form, QPoint(0, form.DrawTermsCheck->height())).y());
}

// Any dock the window gets later is given its room the same way.
void TstFormRoom::laterDockWidensTheWindowToo()
{
    FormFixture f(QSize(400, 300));
    TMainForm& form = *f.form;
    form.move(0, 0);
    auto* dock = new QDockWidget(QStringLiteral("Weiteres"), &form);
    auto* content = new QWidget(dock);
    content->setMinimumSize(150, 100);
    dock->setWidget(content);
    form.addDockWidget(Qt::LeftDockWidgetArea, dock);
    dock->hide();
    FormFixture::Settle();
    const int width = form.width();
    const int central = form.centralWidget()->width();

    dock->show();
    QTRY_COMPARE(form.centralWidget()->width(), central);
    QVERIFY2(form.width() >= width + 150, qPrintable(QString::number(form.width())));
    dock->hide();
    QTRY_COMPARE(form.width(), width);
}

// In a window narrower than the form, the keyboard reaches every control
// too: the form scrolls to the control the focus moves to.
void TstFormRoom::tabbingShowsEachControlWhole()
{
    FormFixture f(QSize(400, 300));
    TMainForm& form = *f.form;
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.Edit1->setFocus();
    QSet<QWidget*> visited;
    for (int i = 0; i < 40 && !QApplication::focusWidget()->isAncestorOf(form.PaintBox1) &&
                    QApplication::focusWidget() != form.PaintBox1;
         ++i) {
        QWidget* control = QApplication::focusWidget();
        while (control && control->parentWidget() != form.Panel1)
            control = control->parentWidget();
        QVERIFY(control);
        FormFixture::Settle();
        QVERIFY2(ShowsWhole(form, control), qPrintable(control->objectName()));
        visited.insert(control);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), form.PaintBox1);
    QCOMPARE(visited.size(), 24);
}

void TstFormRoom::minimumSizeKeepsEveryControlReachable_data()
{
    QTest::addColumn<bool>("panel");
    QTest::newRow("panel closed") << false;
    QTest::newRow("panel open") << true;
}

// Made as small as it goes, the window still shows every control whole
// once scrolled to, every menu of the bar, some of the plot, the status
// bar and the panel.
void TstFormRoom::minimumSizeKeepsEveryControlReachable()
{
    QFETCH(bool, panel);
    FormFixture f;
    TMainForm& form = *f.form;
    form.move(0, 0);
    OpenPanel(form, panel);
    form.resize(1, 1);
    FormFixture::Settle();
    QVERIFY2(form.width() > 200 && form.height() > 200,
             qPrintable(QString("%1 x %2").arg(form.width()).arg(form.height())));
    QCOMPARE(Unreachable(form), QStringList());
    for (QAction* menu : form.menuBar()->actions())
        QVERIFY2(form.menuBar()->rect().contains(form.menuBar()->actionGeometry(menu)),
                 qPrintable(menu->text()));
    QVERIFY(form.ScrollBox1->viewport()->height() > 20);
    QVERIFY(form.ScrollBox1->viewport()->width() > 20);
    const QRect status(form.statusBar()->mapTo(&form, QPoint(0, 0)), form.statusBar()->size());
    QVERIFY(form.rect().contains(status));
    if (panel) {
        AnalysisPanel* dock = form.Analysis->Panel;
        const QRect shown(dock->mapTo(&form, QPoint(0, 0)), dock->size());
        QVERIFY(form.rect().contains(shown));
        QVERIFY(dock->width() >= dock->minimumSizeHint().width());
    }
}

PLOTWERK_APP_TEST_MAIN(TstFormRoom)
#include "tst_form_room.moc"
