// The numeric field as a widget in a small window: change events, clamping
// when the focus leaves, stepping by button and keys, auto-repeat, typing,
// paste, a menu closed with Escape, and a form placing the field as a
// promoted widget.
#include "spin_test_support.h"
#include "ui_spin_form.h"
#include "widgets/spin_button.h"
#include "widgets/menu_escape.h"
#include "widgets/spin_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <memory>

using namespace plotwerk;
using plotwerk::test::Local;
using plotwerk::test::Number;

namespace {

// The three sorts of numeric field the main window has, by example.
void Configure(SpinEdit& field, const QString& kind)
{
    // No limits are set here, so rows may step to -11.00 or leave a lone "-" standing.
    if (kind == u"minx") {
        field.SetValueType(SpinValueType::Float);
        field.SetValue(-10);
    } else if (kind == u"BreitEd") {
        // The limits go in before the value, so 150 is set against the range the tests use. Both
        // ends matter to the clamping rows: "0" ends as "1" and "2000000" as "1000000".
        field.SetValueType(SpinValueType::Integer);
        field.SetMinValue(1);
        field.SetMaxValue(1000000);
        field.SetValue(150);
    } else if (kind == u"DickEd") {
        // The minimum has more decimals than the field shows, so a value clamped to it reads
        // "0.00". The L suffixes keep 0.1 and 0.5 in extended precision instead of passing through
        // a double.
        field.SetMinValue(0.00001L);
        field.SetMaxValue(1000000);
        field.SetIncrement(0.1L);
        field.SetValue(0.5L);
    } else {
        // A misspelt kind in a table ends the run instead of quietly testing an unconfigured
        // field.
        qFatal("unknown field kind");
    }
}

// A window with a field between two line edits and a label that takes no
// focus, shown and active, the focus in the field.
struct Form {
    // Declared first, so it exists before the children below are created with it as parent. It
    // owns them and deletes them with itself; the raw pointers must not be deleted.
    QWidget window;
    QLineEdit* before = new QLineEdit(&window);
    SpinEdit* field = new SpinEdit(&window);
    QLineEdit* after = new QLineEdit(&window);
    QLabel* swatch = new QLabel(QStringLiteral("swatch"), &window);

    explicit Form(const QString& kind)
    {
        auto* layout = new QVBoxLayout(&window);
        // The casts give the braced list one element type; the different widget pointers alone
        // would not deduce one.
        for (QWidget* w : {static_cast<QWidget*>(before), static_cast<QWidget*>(field),
                           static_cast<QWidget*>(after), static_cast<QWidget*>(swatch)})
            layout->addWidget(w);
        // The order is fixed explicitly because the ByTab case expects Tab to lead from the field
        // to "after".
        QWidget::setTabOrder(before, field);
        QWidget::setTabOrder(field, after);
        // Runs before a test can attach a spy, so the changes made while configuring are not
        // counted.
        Configure(*field, kind);
        window.show();
        window.activateWindow();
        // hasFocus() is true only in the active window, so no focus check would mean anything
        // without this wait. QVERIFY would merely return from the constructor and let the test go
        // on; qFatal stops it.
        if (!QTest::qWaitForWindowActive(&window))
            qFatal("test window did not become active");
        // The focus set on the field lands in its line edit, which is why the tests ask
        // Editor()->hasFocus().
        field->setFocus(Qt::OtherFocusReason);
    }
};

// Mouse events sent straight to the button, so that no event loop runs in
// between and the repeat timer cannot fire behind the test's back.
void SendMouse(SpinButton* button, QEvent::Type type, QPoint pos, Qt::MouseButton which,
               Qt::MouseButtons held)
{
    // "which" is the button that caused the event, "held" the buttons down after it: a press lists
    // its own button in both, a release has none left in "held", a move has no causing button.
    QMouseEvent event(type, pos, button->mapToGlobal(pos), which, held, Qt::NoModifier);
    // sendEvent delivers before it returns and does not take ownership, so an event on the stack
    // is fine.
    QCoreApplication::sendEvent(button, &event);
}

void Click(SpinButton* button, QPoint pos, Qt::MouseButton which = Qt::LeftButton)
{
    SendMouse(button, QEvent::MouseButtonPress, pos, which, which);
    SendMouse(button, QEvent::MouseButtonRelease, pos, which, Qt::NoButton);
}

// One pixel inside the corner, so the point is on the button and in its upper half.
QPoint UpperLeft(const SpinButton* button) { return {1, 1}; }

// The last pixel is at width - 1 and height - 1, so this is one pixel inside: a button of 16 x 20
// gives (14, 18).
QPoint LowerRight(const SpinButton* button) { return {button->width() - 2, button->height() - 2}; }

// A menu bar with one menu over the form's window, closed again with Escape
// by a key sent to the open menu as the keyboard would; with the program's
// handling of Escape on menus installed for the time the object lives.
struct MenuOverForm {
    // Has to outlive its installation on the application. The destructor's body removes the filter
    // while this member is still intact.
    MenuEscape escape;
    // Must stay declared before "menu", whose initializer calls addMenu on it. The form's window
    // owns the bar, and the bar the menu.
    QMenuBar* bar;
    QMenu* menu;

    explicit MenuOverForm(Form& form)
        : bar(new QMenuBar(&form.window)), menu(bar->addMenu(QStringLiteral("Datei")))
    {
        menu->addAction(QStringLiteral("Drucken"));
        form.window.layout()->setMenuBar(bar);
        // The window is already visible at this point, and a child added to a visible parent stays
        // hidden until it is shown itself.
        bar->show();
        qApp->installEventFilter(&escape);
    }
    ~MenuOverForm() { qApp->removeEventFilter(&escape); }

    // Opens the menu with a click; true when it is open.
    bool Open()
    {
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(menu->menuAction()).center());
        // Waits for two things: the menu is the active popup, and its native window has the
        // keyboard focus. Escape is sent only after both, as it would reach the menu from a
        // keyboard.
        return QTest::qWaitFor([this] {
            return QApplication::activePopupWidget() == menu &&
                   QGuiApplication::focusWindow() == menu->windowHandle();
        });
    }
    bool CloseWithEscape()
    {
        QTest::keyClick(menu, Qt::Key_Escape);
        // If the popup stays open, the wait times out and the false result fails the caller's
        // QVERIFY.
        if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }))
            return false;
        // A window system hands the activation back to the window the menu
        // belongs to; the offscreen platform leaves that to the test.
        QWidget* window = bar->window();
        if (!window->isActiveWindow())
            window->activateWindow();
        // Activation arrives through the event loop. Without the wait the callers would check the
        // editor's focus too early.
        return QTest::qWaitForWindowActive(window);
    }
};

// The ways a field can lose, or seem to lose, the focus. ByTab, ByClick and ByCall hand it to
// another line edit of the same window, and an out-of-range number is then clamped. With the other
// four the text is expected to stay as typed. The tables cast the values to int because the column
// is declared as int.
enum Leave {
    ByTab,
    ByClick,
    ByCall,
    ByClickOnNoFocus,
    ByOtherWindow,
    ByMenuEscape,
    ByMenuBarKeyboard
};

} // namespace

// A new object is created for each decimal separator, so nothing carries over from one run to the
// next. Slots with a _data partner run once per row, and each builds its own field or form.
class TstSpinEdit : public QObject {
    Q_OBJECT

private slots:
    void designerForm();
    void changeOnlyWhenTextChanges_data();
    void changeOnlyWhenTextChanges();
    void typingReadsEveryText();
    void clampOnLeave_data();
    void clampOnLeave();
    void keyAfterMenuEscapeGoesIntoTheField();
    void steppingThicknessDownToMinimum();
    void buttonAndKeys_data();
    void buttonAndKeys();
    void autoRepeatWhileHeld();
    void typedKeys_data();
    void typedKeys();
    void pasteIsNotFiltered();
};

void TstSpinEdit::designerForm()
{
    // The form sets one field through setters and one through dynamic
    // properties, as generated form code does for a promoted widget.
    QWidget window;
    Ui::SpinForm ui;
    ui.setupUi(&window);
    QCOMPARE(ui.BreitEd->ValueType(), SpinValueType::Integer);
    QCOMPARE(ui.BreitEd->Text(), QStringLiteral("150"));
    QCOMPARE(ui.DickEd->ValueType(), SpinValueType::Float);
    QCOMPARE(ui.DickEd->Text(), Local("0.50"));
    // Reading by name goes through the meta-object, the way generated form code and Designer reach
    // the field.
    QCOMPARE(ui.DickEd->property("maxValue").toDouble(), 1000000.0);
    // setProperty returns true only for a declared property, so this also proves that "value" is
    // not just a dynamic one. Writing a value clamps at once, unlike SetText, which lets an
    // out-of-range text stand.
    QVERIFY(ui.DickEd->setProperty("value", 2000000));
    QCOMPARE(ui.DickEd->Text(), Local("1000000.00"));
    QCOMPARE(ui.DickEd->property("value").toDouble(), 1000000.0);
    QVERIFY(ui.BreitEd->Editor()->alignment() & Qt::AlignRight);

    // Tab order set on the fields reaches their line edits.
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    ui.Edit1->setFocus();
    QTest::keyClick(ui.Edit1, Qt::Key_Tab);
    QVERIFY(ui.BreitEd->Editor()->hasFocus());
    QTest::keyClick(ui.BreitEd->Editor(), Qt::Key_Tab);
    QVERIFY(ui.DickEd->Editor()->hasFocus());
    // Going back as well checks both directions of the chain between the two line edits.
    QTest::keyClick(ui.DickEd->Editor(), Qt::Key_Backtab);
    QVERIFY(ui.BreitEd->Editor()->hasFocus());
}

void TstSpinEdit::changeOnlyWhenTextChanges_data()
{
    // An empty cell here selects the value column, so a row cannot set an empty text.
    QTest::addColumn<QString>("text");  // set as text unless empty
    QTest::addColumn<QString>("value"); // else written as value
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("changes");

    QTest::newRow("same text") << "-10.00"
                               << ""
                               << "-10.00" << 0;
    // A text is taken over as it is and stays "3", whereas a written value is formatted: 5 becomes
    // "5.00".
    QTest::newRow("other text") << "3"
                                << ""
                                << "3" << 1;
    QTest::newRow("same value") << ""
                                << "-10"
                                << "-10.00" << 0;
    // -10.001 has the text "-10.00" at two decimals. The text decides, so there is no signal
    // although the number differs.
    QTest::newRow("value rounding to same text") << ""
                                                 << "-10.001"
                                                 << "-10.00" << 0;
    QTest::newRow("other value") << ""
                                 << "5"
                                 << "5.00" << 1;
}

void TstSpinEdit::changeOnlyWhenTextChanges()
{
    QFETCH(QString, text);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    QFETCH(int, changes);
    // No window is needed: nothing here depends on focus or on input events.
    SpinEdit field;
    Configure(field, QStringLiteral("minx"));
    QSignalSpy spy(&field, &SpinEdit::changed);
    if (!text.isEmpty())
        field.SetText(Local(text));
    else
        field.SetValue(Number(value));
    QCOMPARE(field.Text(), Local(expected));
    QCOMPARE(spy.count(), changes);
}

void TstSpinEdit::typingReadsEveryText()
{
    // Clearing the field and typing "-5": one change per text, each read afresh.
    Form form(QStringLiteral("minx"));
    QList<double> seen;
    // The value is read inside the signal, so the list shows that the new text is already in force
    // when changed is emitted.
    connect(form.field, &SpinEdit::changed, form.field,
            [&] { seen << static_cast<double>(form.field->Value()); });
    // Deleting a selection is one change. Removing "-10.00" character by character would add
    // entries to the list.
    form.field->Editor()->selectAll();
    QTest::keyClick(form.field->Editor(), Qt::Key_Delete);
    QTest::keyClick(form.field->Editor(), Qt::Key_Minus, Qt::NoModifier);
    QTest::keyClick(form.field->Editor(), Qt::Key_5);
    // The empty text reads as 0, "-" reads as 0 again and "-5" as -5. The second 0 is reported
    // too, because the text changed even though the value did not.
    QCOMPARE(seen, (QList<double>{0, 0, -5}));
    QCOMPARE(form.field->Text(), QStringLiteral("-5"));
}

void TstSpinEdit::clampOnLeave_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("how");
    QTest::addColumn<QString>("expected");
    // Counted from after the text was set, so 1 means that leaving the field replaced it.
    QTest::addColumn<int>("changes");

    QTest::newRow("zero width, tab") << "BreitEd"
                                     << "0" << int(ByTab) << "1" << 1;
    QTest::newRow("huge width, click") << "BreitEd"
                                       << "2000000" << int(ByClick) << "1000000" << 1;
    QTest::newRow("zero width, programmatic") << "BreitEd"
                                              << "0" << int(ByCall) << "1" << 1;
    QTest::newRow("zero width, click on swatch") << "BreitEd"
                                                 << "0" << int(ByClickOnNoFocus) << "0" << 0;
    QTest::newRow("zero width, window deactivated") << "BreitEd"
                                                    << "0" << int(ByOtherWindow) << "0" << 0;
    QTest::newRow("zero width, menu closed with Escape") << "BreitEd"
                                                         << "0" << int(ByMenuEscape) << "0" << 0;
    QTest::newRow("zero width, menu bar takes the keyboard")
        << "BreitEd"
        << "0" << int(ByMenuBarKeyboard) << "0" << 0;
    QTest::newRow("width in range") << "BreitEd"
                                    << "500" << int(ByTab) << "500" << 0;
    // A fraction is no whole number, so there is nothing to clamp: the text is kept for the user
    // to correct.
    QTest::newRow("width unreadable") << "BreitEd"
                                      << "1.5" << int(ByTab) << "1.5" << 0;
    QTest::newRow("lone minus kept") << "minx"
                                     << "-" << int(ByTab) << "-" << 0;
    // 0 is below the minimum of 0.00001, but the minimum is shown as "0.00" as well. The text
    // stays the same, hence no signal.
    QTest::newRow("thickness written as zero") << "DickEd"
                                               << "0.00" << int(ByTab) << "0.00" << 0;
    // 0.000001 is also below 0.00001. Here the text does change, from "0.000001" to "0.00", so one
    // signal follows.
    QTest::newRow("thickness too thin") << "DickEd"
                                        << "0.000001" << int(ByClick) << "0.00" << 1;
}

void TstSpinEdit::clampOnLeave()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(int, how);
    QFETCH(QString, expected);
    QFETCH(int, changes);
    Form form(kind);
    // SetText does not clamp, so the field really holds the out-of-range text when the focus
    // leaves it.
    form.field->SetText(Local(text));
    QVERIFY(form.field->Editor()->hasFocus());
    QSignalSpy spy(form.field, &SpinEdit::changed);

    // Both live until the function ends, so the checks after the switch still see the other window
    // open or the Escape handling installed. Declared after the form, they are destroyed before
    // its window.
    std::unique_ptr<QWidget> other;
    std::unique_ptr<MenuOverForm> menu;
    switch (how) {
    case ByTab:
        QTest::keyClick(form.field->Editor(), Qt::Key_Tab);
        QVERIFY(form.after->hasFocus());
        break;
    case ByClick:
        QTest::mouseClick(form.after, Qt::LeftButton);
        QVERIFY(form.after->hasFocus());
        break;
    case ByCall:
        form.before->setFocus();
        QVERIFY(form.before->hasFocus());
        break;
    case ByClickOnNoFocus:
        // The label accepts no focus, so the editor keeps it and no leaving takes place.
        QTest::mouseClick(form.swatch, Qt::LeftButton);
        QVERIFY(form.field->Editor()->hasFocus());
        break;
    case ByOtherWindow:
        // A line edit without a parent is a window of its own, with no owner but this pointer.
        other = std::make_unique<QLineEdit>();
        other->show();
        other->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(other.get()));
        // The editor is without focus here only because its window is inactive. That must not
        // count as leaving the field, so "0" stays.
        QVERIFY(!form.field->Editor()->hasFocus());
        break;
    case ByMenuEscape:
        menu = std::make_unique<MenuOverForm>(form);
        QVERIFY(menu->Open());
        QVERIFY(menu->CloseWithEscape());
        QVERIFY(form.field->Editor()->hasFocus());
        break;
    case ByMenuBarKeyboard:
        menu = std::make_unique<MenuOverForm>(form);
        // Reaches the bar by the focus reason alone, without opening a menu, so the field must
        // tell this reason from an ordinary change of focus.
        menu->bar->setFocus(Qt::MenuBarFocusReason);
        QVERIFY(menu->bar->hasFocus());
        break;
    }
    QCOMPARE(form.field->Text(), Local(expected));
    QCOMPARE(spy.count(), changes);
}

// After the menu is closed with Escape the next key typed into the window
// goes into the field that had the focus, not to the menu bar.
void TstSpinEdit::keyAfterMenuEscapeGoesIntoTheField()
{
    Form form(QStringLiteral("BreitEd"));
    form.field->SetText(QStringLiteral("0"));
    MenuOverForm menu(form);
    QVERIFY(menu.Open());
    QVERIFY(menu.CloseWithEscape());
    // Sent to the native window, not to the editor, so that Qt itself picks the receiver. A key
    // sent straight to the editor would arrive there wherever the focus was.
    QTest::keyClick(form.window.windowHandle(), Qt::Key_5);
    // The "5" lands behind the "0", which also shows that the detour through the menu did not
    // clamp the text to "1".
    QCOMPARE(form.field->Text(), QStringLiteral("05"));
    QVERIFY(form.field->Editor()->hasFocus());
    // An action still active would mean that the bar is still in its keyboard mode.
    QVERIFY(!menu.bar->activeAction());
}

void TstSpinEdit::steppingThicknessDownToMinimum()
{
    Form form(QStringLiteral("DickEd"));
    // Takes the focus away first, so that the check after the loop proves that pressing the button
    // brings it back.
    form.before->setFocus();
    QSignalSpy spy(form.field, &SpinEdit::changed);
    SpinButton* button = form.field->Button();
    // The last step goes from 0.10 to 0, which is below 0.00001. The result is clamped to the
    // minimum and shown as "0.00".
    const QStringList expected{"0.40", "0.30", "0.20", "0.10", "0.00"};
    for (qsizetype i = 0; i < expected.size(); ++i) {
        Click(button, LowerRight(button));
        QCOMPARE(form.field->Text(), Local(expected[i]));
        QCOMPARE(spy.count(), i + 1);
    }
    // The press took the focus; at the minimum nothing changes any more.
    QVERIFY(form.field->Editor()->hasFocus());
    Click(button, LowerRight(button));
    QCOMPARE(spy.count(), expected.size());
    // The value is read back from the text "0.00", so it is exactly 0 and not the minimum of
    // 0.00001.
    QVERIFY(form.field->Value() == 0);
}

void TstSpinEdit::buttonAndKeys_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    // The codes of the arrow keys are far above 2, so they cannot be mistaken for the button
    // cases.
    QTest::addColumn<int>("input"); // a key, or 0/1/2: upper/lower half, right button
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("changes");

    QTest::newRow("upper half") << "minx"
                                << "-10.00" << 0 << "-9.00" << 1;
    QTest::newRow("lower half") << "minx"
                                << "-10.00" << 1 << "-11.00" << 1;
    QTest::newRow("right button") << "minx"
                                  << "-10.00" << 2 << "-10.00" << 0;
    QTest::newRow("up key") << "minx"
                            << "-10.00" << int(Qt::Key_Up) << "-9.00" << 1;
    QTest::newRow("down key") << "minx"
                              << "-10.00" << int(Qt::Key_Down) << "-11.00" << 1;
    // The step is held at the maximum, which gives the same text, so there is no signal.
    QTest::newRow("width at maximum") << "BreitEd"
                                      << "1000000" << 0 << "1000000" << 0;
    QTest::newRow("width at maximum, key") << "BreitEd"
                                           << "1000000" << int(Qt::Key_Up) << "1000000" << 0;
    // One below 3000000 is still above the maximum, so a single step brings the field to 1000000,
    // in one change.
    QTest::newRow("typed width above range") << "BreitEd"
                                             << "3000000" << int(Qt::Key_Down) << "1000000" << 1;
}

void TstSpinEdit::buttonAndKeys()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(int, input);
    QFETCH(QString, expected);
    QFETCH(int, changes);
    Form form(kind);
    form.field->SetText(Local(text));
    QSignalSpy spy(form.field, &SpinEdit::changed);
    SpinButton* button = form.field->Button();
    if (input == 0)
        Click(button, UpperLeft(button));
    else if (input == 1)
        Click(button, LowerRight(button));
    else if (input == 2)
        Click(button, UpperLeft(button), Qt::RightButton);
    else
        QTest::keyClick(form.field->Editor(), Qt::Key(input));
    QCOMPARE(form.field->Text(), Local(expected));
    QCOMPARE(spy.count(), changes);
}

void TstSpinEdit::autoRepeatWhileHeld()
{
    Form form(QStringLiteral("minx"));
    QSignalSpy spy(form.field, &SpinEdit::changed);
    SpinButton* button = form.field->Button();
    const QPoint up = UpperLeft(button), down = LowerRight(button);

    // The press itself steps, from -10.00 to -9.00, before any timer has run.
    SendMouse(button, QEvent::MouseButtonPress, up, Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QVERIFY(button->Repeating());
    QCOMPARE(button->RepeatInterval(), kSpinRepeatDelayMs);

    // Called by hand in place of the timer. The first tick also switches the interval from the
    // initial delay to the repeat rate.
    button->RepeatTick();
    QCOMPARE(spy.count(), 2);
    QCOMPARE(button->RepeatInterval(), kSpinRepeatIntervalMs);

    // Off the pressed half the repetition pauses, and resumes on return.
    SendMouse(button, QEvent::MouseMove, down, Qt::NoButton, Qt::LeftButton);
    // The button is still held but the pointer is on the other half: the tick neither steps up nor
    // starts stepping down.
    button->RepeatTick();
    QCOMPARE(spy.count(), 2);
    SendMouse(button, QEvent::MouseMove, up, Qt::NoButton, Qt::LeftButton);
    button->RepeatTick();
    QCOMPARE(spy.count(), 3);

    SendMouse(button, QEvent::MouseButtonRelease, up, Qt::LeftButton, Qt::NoButton);
    QVERIFY(!button->Repeating());
    // A tick arriving late, after the release, must not step any more.
    button->RepeatTick();
    QCOMPARE(spy.count(), 3);
    // Three steps up from -10: the press and the two ticks that counted.
    QCOMPARE(form.field->Text(), Local("-7.00"));

    // A field disabled or hidden while held (no release can reach it) stops.
    SendMouse(button, QEvent::MouseButtonPress, up, Qt::LeftButton, Qt::LeftButton);
    // The press before this was the fourth change. Enabling the field again does not resume the
    // repetition; it takes a new press.
    form.field->setEnabled(false);
    QVERIFY(!button->Repeating());
    form.field->setEnabled(true);
    SendMouse(button, QEvent::MouseButtonPress, up, Qt::LeftButton, Qt::LeftButton);
    form.field->hide();
    QVERIFY(!button->Repeating());
    button->RepeatTick();
    // The three changes from before plus one for each of the two later presses; the tick on the
    // hidden field adds none.
    QCOMPARE(spy.count(), 5);
}

void TstSpinEdit::typedKeys_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    // Dropped are the "a", the second separator and the second exponent letter. The final "+"
    // passes although the text is then no number: keys are filtered one at a time, not by whether
    // the whole can be read.
    QTest::newRow("float") << "minx"
                           << "-12a.5.e3E+"
                           << "-12.5e3+";
    // The other separator is dropped, not converted, so the digits close up to "15".
    QTest::newRow("float other separator") << "minx"
                                           << "1#5"
                                           << "15";
    QTest::newRow("float blanks and letters") << "minx"
                                              << "x 7y"
                                              << "7";
    // Separator and "e" are dropped in a whole-number field. The minus passes even though the
    // range starts at 1, since limits are not applied while typing.
    QTest::newRow("integer") << "BreitEd"
                             << "-1.5e2"
                             << "-152";
}

void TstSpinEdit::typedKeys()
{
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    Form form(kind);
    form.field->SetText(QString());
    QSignalSpy spy(form.field, &SpinEdit::changed);
    QTest::keyClicks(form.field->Editor(), Local(typed));
    QCOMPARE(form.field->Text(), Local(expected));
    // One signal per accepted key and none for a dropped one, so the count equals the length of
    // the resulting text.
    QCOMPARE(spy.count(), expected.size());
}

void TstSpinEdit::pasteIsNotFiltered()
{
    Form form(QStringLiteral("BreitEd"));
    // Holds a letter, both separators and an "e", which typing into this whole-number field would
    // drop.
    QGuiApplication::clipboard()->setText(Local("x1.5#e"));
    form.field->Editor()->selectAll();
    QSignalSpy spy(form.field, &SpinEdit::changed);
    QTest::keyClick(form.field->Editor(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form.field->Text(), Local("x1.5#e"));
    // Replacing the selected text by the pasted one is a single change.
    QCOMPARE(spy.count(), 1);
    QVERIFY(form.field->Value() == 1);
}

int main(int argc, char** argv)
{
    // Widgets need the application object first, and one instance serves both runs.
    QApplication app(argc, argv);
    // The exit code is the sum of the failures under both separators, so a failure in either run
    // makes the program fail.
    return plotwerk::test::RunWithBothSeparators<TstSpinEdit>(argc, argv);
}

#include "tst_spin_edit.moc"
