// The about box: the year rule, the form's contents and places, and the
// keyboard (which button has the focus, what Enter, Space, Tab and Escape do).
// The browser is never started: the box's hand-over is replaced by a counter.
#include "app/about/about_box.h"
#include "app/about/web_address.h"
#include "app/about/year_notice.h"
#include "widgets/themed_button.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

using namespace plotwerk;

namespace {

// A box as the program creates it, with the browser replaced by a list of
// the addresses it was asked to open.
struct TBoxFixture {
    // The date passed in decides the year in the notice, so a test can pick one. The controls are
    // looked up by object name, and a renamed control leaves its pointer null.
    explicit TBoxFixture(QDate today = QDate::currentDate()) : box(today)
    {
        // Set before any key or click can reach the link. This handler returns nothing, which the
        // box must accept as well as one that returns a bool.
        box.setOpenAddress([this](const QUrl& address) { opened.append(address); });
        link = box.findChild<TThemedButton*>(QStringLiteral("ThemedBtn1"));
        ok = box.findChild<TThemedButton*>(QStringLiteral("BitBtn1"));
        notice = box.findChild<QLabel*>(QStringLiteral("Copyright"));
    }

    // Waits for activation and not just for the window to appear, because
    // QApplication::focusWidget() is only set while a window of the program is active. False means
    // the wait timed out.
    bool show()
    {
        box.show();
        return QTest::qWaitForWindowActive(&box);
    }

    // Takes key names separated by spaces, such as "Tab Return", and sends them one after another.
    void press(const QString& keys)
    {
        for (const QString& key : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // Looked up afresh for every key, since a Tab before it may have moved the focus. Once
            // the box has closed there may be no focus widget, and the box itself gets the key.
            QWidget* target =
                QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &box;
            QTest::keyClick(target, QKeySequence(key)[0].key());
        }
    }

    TAboutBox box;
    QList<QUrl> opened;
    TThemedButton* link = nullptr;
    TThemedButton* ok = nullptr;
    QLabel* notice = nullptr;
};

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first to fill its table. Each test builds its own box, so focus and opened addresses never carry
// over from one row to the next.
class TstAboutBox : public QObject {
    Q_OBJECT

private slots:
    void yearRule_data()
    {
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("expected");
        const QDate in2031(2031, 7, 14);
        QTest::newRow("placeholder in the middle") << "© XXXX Vantlo" << in2031 << "© 2031 Vantlo";
        QTest::newRow("last day of the year") << "XXXX" << QDate(2031, 12, 31) << "2031";
        QTest::newRow("only the first placeholder") << "XXXX-XXXX" << in2031 << "2031-XXXX";
        // The leftmost four X are replaced and the fifth stays, hence 2031X.
        QTest::newRow("overlapping X") << "XXXXX" << in2031 << "2031X";
        QTest::newRow("no placeholder: year in front") << "Vantlo" << in2031 << "2031Vantlo";
        QTest::newRow("lower case is no placeholder") << "xxxx" << in2031 << "2031xxxx";
        QTest::newRow("three X are no placeholder") << "© XXX" << in2031 << "2031© XXX";
        QTest::newRow("empty notice") << "" << in2031 << "2031";
        // A year below 1000 is written with the digits it has: 999, not 0999.
        QTest::newRow("year without padding") << "(c) XXXX" << QDate(999, 1, 1) << "(c) 999";
    }

    void yearRule()
    {
        QFETCH(QString, notice);
        QFETCH(QDate, today);
        QFETCH(QString, expected);
        QCOMPARE(PutYearIntoNotice(notice, today), expected);
    }

    // The year goes in once, at creation: showing the box again or a new year
    // does not touch the line.
    void noticeKeepsTheStartYear()
    {
        // A fixed year tells the date handed in apart from the computer's clock.
        TBoxFixture f(QDate(2031, 2, 3));
        const QString line = f.notice->text();
        QVERIFY(!line.contains(QStringLiteral("XXXX")));
        // Exactly one occurrence: a second pass of the year rule would find no placeholder left
        // and put another 2031 in front.
        QCOMPARE(line.count(QStringLiteral("2031")), 1);
        QVERIFY(f.show());
        f.box.close();
        QVERIFY(f.show());
        QCOMPARE(f.notice->text(), line);

        // Without an argument the fixture passes today's date, so this box must show the current
        // year.
        TBoxFixture now;
        QVERIFY(now.notice->text().contains(QString::number(QDate::currentDate().year())));
    }

    void contents()
    {
        TBoxFixture f;
        QCOMPARE(f.box.windowTitle(), QStringLiteral("Info"));
        QCOMPARE(MakerWebAddress(), QStringLiteral(CONFIGURED_WEB_ADDRESS));
        QCOMPARE(f.link->text(), MakerWebAddress());
        QVERIFY(
            f.box.findChild<QLabel*>(QStringLiteral("Label3"))->text().contains(MakerWebAddress()));
        QCOMPARE(f.ok->text(), QStringLiteral("OK"));
        // Checked before the box is shown: in a dialog, an auto-default button that gets the focus
        // becomes the default button for that time, and the link takes the focus first.
        QVERIFY(f.ok->isDefault());
        QVERIFY(!f.link->icon().isNull());
        QVERIFY(!f.ok->icon().isNull());
        const QPixmap logo = f.box.findChild<QLabel*>(QStringLiteral("ProgramIcon"))->pixmap();
        QCOMPARE(logo.size(), QSize(306, 322));
    }

    // Each row gives a control's object name, its parent's object name and its rectangle in the
    // parent's coordinates. "AboutBox" is the box itself.
    void placement_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("place");
        QTest::newRow("Panel1") << "Panel1"
                                << "AboutBox" << QRect(8, 8, 649, 385);
        QTest::newRow("ProgramIcon") << "ProgramIcon"
                                     << "Panel1" << QRect(16, 40, 306, 322);
        QTest::newRow("Comments") << "Comments"
                                  << "Panel1" << QRect(336, 56, 257, 33);
        QTest::newRow("Label3") << "Label3"
                                << "Panel1" << QRect(336, 128, 238, 121);
        QTest::newRow("ThemedBtn1") << "ThemedBtn1"
                                    << "Panel1" << QRect(336, 240, 169, 25);
        QTest::newRow("BitBtn1") << "BitBtn1"
                                 << "AboutBox" << QRect(241, 404, 181, 37);
        // Sized to their text: only the corner is fixed.
        QTest::newRow("ProductName") << "ProductName"
                                     << "Panel1" << QRect(8, 8, -1, -1);
        QTest::newRow("Copyright") << "Copyright"
                                   << "Panel1" << QRect(336, 40, -1, -1);
        QTest::newRow("Label1") << "Label1"
                                << "Panel1" << QRect(336, 96, -1, -1);
        QTest::newRow("Label2") << "Label2"
                                << "Panel1" << QRect(336, 112, -1, -1);
    }

    void placement()
    {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, place);
        TBoxFixture f;
        QVERIFY(f.show());
        QCOMPARE(f.box.size(), QSize(664, 453));
        const QWidget* control = f.box.findChild<QWidget*>(name);
        QVERIFY(control != nullptr);
        QCOMPARE(control->parentWidget()->objectName(), parent);
        // A width of -1 marks a label whose size follows its text. That size depends on the font,
        // so it is compared with the size hint and not with fixed numbers.
        if (place.width() < 0) {
            QCOMPARE(control->pos(), place.topLeft());
            QCOMPARE(control->size(), control->sizeHint());
        } else {
            QCOMPARE(control->geometry(), place);
        }
    }

    // Centred on the screen, not over the main window that owns it.
    void centredOnTheScreen()
    {
        // A small owner near the screen's corner, its centre asked for at about (119, 79), so that
        // a box centred over it would miss the screen's centre by far more than the tolerance.
        QWidget mainWindow;
        mainWindow.setGeometry(20, 30, 200, 100);
        mainWindow.show();
        TAboutBox box(&mainWindow);
        box.setOpenAddress([](const QUrl&) {});
        // The second round starts after the box was moved to (0, 0), so it passes only if every
        // showing centres the box again.
        for (int showing = 0; showing < 2; ++showing) {
            box.show();
            QVERIFY(QTest::qWaitForWindowExposed(&box));
            const QPoint offset =
                box.frameGeometry().center() - box.screen()->availableGeometry().center();
            QVERIFY2(
                offset.manhattanLength() <= 2,
                qPrintable(QStringLiteral("off centre by %1, %2").arg(offset.x()).arg(offset.y())));
            box.move(0, 0);
            box.close();
        }
    }

    // Key presses right after the box opened for the first time.
    void keys_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("opens");
        QTest::addColumn<bool>("stillShown");
        QTest::addColumn<QString>("focus");
        QTest::newRow("Enter opens the site") << "Return" << 1 << true << "ThemedBtn1";
        QTest::newRow("keypad Enter") << "Enter" << 1 << true << "ThemedBtn1";
        QTest::newRow("Space opens the site") << "Space" << 1 << true << "ThemedBtn1";
        QTest::newRow("twice opens twice") << "Return Return" << 2 << true << "ThemedBtn1";
        // A plain QDialog would be rejected and hidden by Escape; this box has to stay open.
        QTest::newRow("Escape does nothing") << "Esc" << 0 << true << "ThemedBtn1";
        QTest::newRow("Escape, then Enter") << "Esc Return" << 1 << true << "ThemedBtn1";
        QTest::newRow("Tab, Enter closes") << "Tab Return" << 0 << false << "BitBtn1";
        QTest::newRow("Tab, Space closes") << "Tab Space" << 0 << false << "BitBtn1";
        // Only two controls take part in the tab order, so the second Tab is back on the link.
        QTest::newRow("Tab wraps around") << "Tab Tab Return" << 1 << true << "ThemedBtn1";
        QTest::newRow("open, then close") << "Return Tab Return" << 1 << false << "BitBtn1";
    }

    void keys()
    {
        QFETCH(QString, keys);
        QFETCH(int, opens);
        QFETCH(bool, stillShown);
        QFETCH(QString, focus);
        TBoxFixture f;
        QVERIFY(f.show());
        // The link has the focus at the start although OK is the default button; every row of the
        // table counts its Tabs from here.
        QCOMPARE(QApplication::focusWidget(), f.link);
        f.press(keys);
        QCOMPARE(f.opened.size(), opens);
        for (const QUrl& address : std::as_const(f.opened))
            QCOMPARE(address, QUrl(MakerWebAddress()));
        QCOMPARE(f.box.isVisible(), stillShown);
        // Accepted shows that the box was closed by OK and not by a rejection, which hides it just
        // the same.
        if (!stillShown)
            QCOMPARE(f.box.result(), int(QDialog::Accepted));
        // Asks the box and not the application: a hidden window still remembers its focus child,
        // while the application no longer reports it.
        QCOMPARE(f.box.focusWidget()->objectName(), focus);
    }

    // Later showings start on the button that had the focus at closing.
    void focusReturnsOnReopen()
    {
        TBoxFixture f;
        QVERIFY(f.show());
        f.press(QStringLiteral("Tab Return"));
        QVERIFY(!f.box.isVisible());
        QVERIFY(f.show());
        QCOMPARE(QApplication::focusWidget(), f.ok);

        // From OK the Tab wraps round to the link, so the next showing must start there and not on
        // OK again.
        f.press(QStringLiteral("Tab"));
        f.box.close(); // the window's close button
        QVERIFY(!f.box.isVisible());
        QVERIFY(f.show());
        QCOMPARE(QApplication::focusWidget(), f.link);
        QVERIFY(f.opened.isEmpty());
    }

    // The way the main window shows it: a modal run that OK ends.
    void modalRunEndsWithOk()
    {
        TBoxFixture f;
        QWidget* focusAtStart = nullptr;
        // exec() blocks until the box closes, so the keys are queued beforehand and run from
        // inside its event loop.
        QTimer::singleShot(0, &f.box, [&f, &focusAtStart] {
            // If the box never becomes active the pointer stays null, and the comparison after
            // exec() fails. A QVERIFY in here would only leave the lambda, not the test.
            if (QTest::qWaitForWindowActive(&f.box))
                focusAtStart = QApplication::focusWidget();
            // Return opens the address, Esc changes nothing, Tab moves to OK and the last Return
            // closes: one opening in all.
            f.press(QStringLiteral("Return Esc Tab Return"));
            if (f.box.isVisible())
                f.box.done(-1); // never leave the test hanging in the modal run
        });
        QCOMPARE(f.box.exec(), int(QDialog::Accepted));
        QCOMPARE(focusAtStart, f.link);
        QCOMPARE(f.opened.size(), 1);
    }

    // When nothing can open the address, one message says so and names it;
    // the box stays open. A hand-over that succeeds, or that reports nothing,
    // shows no message.
    void linkThatCannotBeOpened_data()
    {
        QTest::addColumn<int>("outcome"); // 0 failed, 1 succeeded, 2 not reported
        QTest::addColumn<int>("messages");
        QTest::newRow("no browser") << 0 << 1;
        QTest::newRow("opened") << 1 << 0;
        QTest::newRow("result not reported") << 2 << 0;
    }

    void linkThatCannotBeOpened()
    {
        QFETCH(int, outcome);
        QFETCH(int, messages);
        TBoxFixture f;
        // The handler comes in two forms, one without a result and one returning a bool; only an
        // explicit false may lead to a message.
        if (outcome == 2)
            f.box.setOpenAddress([&f](const QUrl& address) { f.opened.append(address); });
        else
            f.box.setOpenAddress([&f, outcome](const QUrl& address) {
                f.opened.append(address);
                return outcome == 1;
            });
        QVERIFY(f.show());

        QStringList shown;
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // A modal message would hold up the click below until someone closes it. The timer keeps
        // firing in the message's own event loop, notes what it shows and accepts it.
        QTimer closer;
        closer.setInterval(5);
        connect(&closer, &QTimer::timeout, [&] {
            // The cast passes over ticks without a modal window and modal windows of another kind.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown.append(box->text());
                title = box->windowTitle();
                icon = box->icon();
                box->accept();
            }
        });
        closer.start();
        QTest::mouseClick(f.link, Qt::LeftButton);
        closer.stop();

        QCOMPARE(f.opened, QList<QUrl>{QUrl(MakerWebAddress())});
        // Must come before front() below, which needs a list that is not empty.
        QCOMPARE(shown.size(), messages);
        if (messages > 0) {
            QVERIFY2(shown.front().contains(MakerWebAddress()), qPrintable(shown.front()));
            QVERIFY2(shown.front().contains(QStringLiteral("konnte nicht geöffnet werden")),
                     qPrintable(shown.front()));
            QCOMPARE(title, QStringLiteral("Plotwerk"));
            QCOMPARE(icon, QMessageBox::Warning);
        }
        QVERIFY(f.box.isVisible());
    }
};

// Supplies main() with the QApplication that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TstAboutBox)
#include "tst_about_box.moc"
