// The picture button: its compiled-in glyphs and the keys that press it
// outside a dialog, where a plain push button would ignore Enter.
#include "widgets/themed_button.h"

#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using plotwerk::TThemedButton;

// Checks the button through its public face: the glyph property, the icon it yields, and the
// clicks that key presses cause. The key tests put buttons into a plain QWidget window, wait until
// it is active, and only then set the focus, since keys are sent to whatever widget holds it.
// Signal spies count the clicks, so a press that reaches the wrong button shows up as well as one
// that is lost.
class TstThemedButton : public QObject {
    Q_OBJECT

private slots:
    void glyphs_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("font") << "font";
        QTest::newRow("web") << "web";
        QTest::newRow("ok") << "ok";
    }

    void glyphs()
    {
        QFETCH(QString, name);
        TThemedButton button(QStringLiteral("Schriftart..."));
        // Set by name through the meta-object, so this also covers the property's declaration; the
        // getter then proves that the value arrived.
        button.setProperty("glyph", name); // as a Designer form sets it
        QCOMPARE(button.glyph(), name);
        const QIcon icon = button.icon();
        QVERIFY(!icon.isNull());
        const QImage normal = icon.pixmap(QSize(16, 16), QIcon::Normal).toImage();
        const QImage disabled = icon.pixmap(QSize(16, 16), QIcon::Disabled).toImage();
        // QIcon scales pictures down but never up, so a picture smaller than 16 x 16 would fail
        // here.
        QCOMPARE(normal.size(), QSize(16, 16));
        QCOMPARE(disabled.size(), QSize(16, 16));
        QVERIFY(normal != disabled);
        // The disabled picture is the grey one.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const QColor c = disabled.pixelColor(x, y);
                // Grey means equal red, green and blue; a difference of 2 is let through for
                // rounding.
                QVERIFY(qAbs(c.red() - c.green()) <= 2 && qAbs(c.green() - c.blue()) <= 2);
            }
    }

    void unknownGlyphShowsNoPicture()
    {
        TThemedButton button;
        // A valid glyph goes first, so the unknown name has to clear a picture that is really
        // there.
        button.setGlyph(QStringLiteral("web"));
        button.setGlyph(QStringLiteral("no-such-glyph"));
        QVERIFY(button.icon().isNull());
        QVERIFY(TThemedButton::glyphIcon(QString()).isNull());
    }

    void keysPressTheFocusedButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("clicks");
        QTest::newRow("Return") << int(Qt::Key_Return) << 1;
        QTest::newRow("Enter") << int(Qt::Key_Enter) << 1;
        QTest::newRow("Space") << int(Qt::Key_Space) << 1;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0;
        QTest::newRow("letter") << int(Qt::Key_A) << 0;
    }

    void keysPressTheFocusedButton()
    {
        QFETCH(int, key);
        QFETCH(int, clicks);

        // A main-window-like container, not a dialog.
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* first = new TThemedButton(QStringLiteral("Erster"), &window);
        auto* second = new TThemedButton(QStringLiteral("Zweiter"), &window);
        layout->addWidget(first);
        layout->addWidget(second);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        first->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget(), first);

        // Both buttons are watched from the start, so a key that pressed the neighbour would be
        // counted.
        QSignalSpy firstClicks(first, &QPushButton::clicked);
        QSignalSpy secondClicks(second, &QPushButton::clicked);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(firstClicks.count(), clicks);
        QCOMPARE(secondClicks.count(), 0);

        // Tab moves on to the next button, and the key then presses that one.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), second);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        // The first button's count must not have grown: for Return it stays at 1 while the second
        // goes from 0 to 1.
        QCOMPARE(firstClicks.count(), clicks);
        QCOMPARE(secondClicks.count(), clicks);
    }

    void disabledButtonIgnoresKeys()
    {
        QWidget window;
        auto* button = new TThemedButton(QStringLiteral("Schriftart..."), &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        button->setFocus(Qt::OtherFocusReason);
        button->setEnabled(false);
        QSignalSpy clicks(button, &QPushButton::clicked);
        // Sent straight to the button and not to the focus widget, because disabling a widget can
        // take the focus away from it.
        QTest::keyClick(button, Qt::Key_Return);
        QTest::keyClick(button, Qt::Key_Space);
        QCOMPARE(clicks.count(), 0);
    }
};

QTEST_MAIN(TstThemedButton)
#include "tst_themed_button.moc"
