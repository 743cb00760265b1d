// The plot's own menu on the right button with the very commands of the
// main menu, and menu commands that run after the menu (or a screen reader)
// has let go, so a modal box never holds the caller.
#include "form_fixture.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDialog>
#include <QMenu>

using namespace plotwerk;
using namespace plotwerk::test;

class TstMenus : public QObject {
    Q_OBJECT
private slots:
    void plotMenuOnTheRightButton();
    void commandsRunAfterTheCallReturns();
};

void TstMenus::plotMenuOnTheRightButton()
{
    FormFixture f;
    TMainForm& form = *f.form;
    const QList<QAction*> expected{form.DiagrammKopieren1, form.AlsBildspeichern1, form.Drucken1};
    QMenu* shown = nullptr;
    QList<QAction*> offered;
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY(shown = qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        offered = shown->actions();
        shown->close();
    });
    QContextMenuEvent press(QContextMenuEvent::Mouse, QPoint(20, 20),
                            form.PaintBox1->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(form.PaintBox1, &press);
    QTRY_VERIFY(shown);
    QCOMPARE(offered, expected);
}

void TstMenus::commandsRunAfterTheCallReturns()
{
    FormFixture f;
    TMainForm& form = *f.form;
    QDialog about(form.window());
    form.SetAboutBox(&about);
    bool opened = false;
    AnswerNextDialog<QDialog>([&](QDialog* box) {
        opened = box == &about;
        box->reject();
    });
    form.ber1->trigger();
    // Back from the trigger with no box yet: it opens from the event loop.
    QVERIFY(!opened);
    QTRY_VERIFY(opened);
}

PLOTWERK_APP_TEST_MAIN(TstMenus)
#include "tst_menus.moc"
