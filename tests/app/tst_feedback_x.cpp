// Feedback on malformed formulas on a real X server: the program's window
// under xcb on a private Xvfb, keys typed by xdotool through the server,
// and what the window shows read back from the window itself (tool tip,
// accessible description, the status bar's line)
// and from the server's screen (the red frame).
//
// The test starts itself a second time on the X server: the first run only
// provides the server, since the toolkit picks its platform once.
#include "form_fixture.h"
#include "formula_feedback_expect.h"
#include "x_session.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

using namespace plotwerk;
using namespace plotwerk::test;

Q_DECLARE_METATYPE(plotwerk::test::FaultCase)

namespace {

// Runs xdotool on the server while the window goes on handling events.
void XDoTool(const QStringList& args)
{
    QProcess tool;
    tool.start("xdotool", args);
    QVERIFY(tool.waitForStarted(5000));
    QVERIFY(QTest::qWaitFor([&] { return tool.state() == QProcess::NotRunning; }, 20000));
    QCOMPARE(tool.exitCode(), 0);
}

void ClickOn(QWidget* widget)
{
    const QPoint centre = widget->mapToGlobal(widget->rect().center());
    XDoTool({"mousemove", QString::number(centre.x()), QString::number(centre.y()), "click", "1"});
    QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == widget; }, 10000));
}

// The field as the X server shows it.
QImage OnScreen(QWidget* widget)
{
    const QPoint at = widget->mapToGlobal(QPoint(0, 0));
    return widget->screen()
        ->grabWindow(0, at.x(), at.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QString Description(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
}

// The field's marks and the status bar's line as the line says, the frame
// as the screen shows it once the window has painted.
void VerifyShows(TMainForm& form, QLineEdit* field, const QString& line)
{
    QCOMPARE(field->toolTip(), line);
    QCOMPARE(Description(field), line);
    QCOMPARE(form.FormulaStatus->text(), line);
    if (line.isEmpty())
        QVERIFY(QTest::qWaitFor([&] { return HasNoRed(OnScreen(field)); }, 5000));
    else
        QVERIFY2(QTest::qWaitFor([&] { return HasRedFrame(OnScreen(field)); }, 5000),
                 qPrintable(line));
    QCOMPARE(QApplication::focusWidget(), field);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

// Types the text in place of the field's, key by key, and waits until the
// window has it.
void TypeOver(QLineEdit* field, const QString& text)
{
    XDoTool({"key", "--clearmodifiers", "ctrl+a", "BackSpace"});
    QVERIFY(QTest::qWaitFor([&] { return field->text().isEmpty(); }, 10000));
    if (!text.isEmpty())
        XDoTool({"type", "--delay", "20", "--", text});
    QVERIFY2(QTest::qWaitFor([&] { return field->text() == text; }, 10000),
             qPrintable(field->text() + " instead of " + text));
}

} // namespace

class TstFormulaFeedbackOnX : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void typingSinKeyByKey();
    void tableOfFaults_data();
    void tableOfFaults();
    void statusBarFollowsTheFocus();
    void cleanupTestCase() { FFixture.reset(); }

private:
    std::unique_ptr<FormFixture> FFixture;
};

void TstFormulaFeedbackOnX::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    FFixture = std::make_unique<FormFixture>();
    TMainForm& form = *FFixture->form;
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
}

void TstFormulaFeedbackOnX::typingSinKeyByKey()
{
    TMainForm& form = *FFixture->form;
    ClickOn(form.Edit1);
    TypeOver(form.Edit1, "");
    // Empty is no error: no frame, no line.
    VerifyShows(form, form.Edit1, "");
    for (const auto& step : SinTypedKeyByKey()) {
        // Named copies: a lambda may not capture a structured binding.
        const auto& text = std::get<0>(step);
        const auto& line = std::get<1>(step);
        XDoTool({"type", "--", text.right(1)});
        QVERIFY(QTest::qWaitFor([&] { return form.Edit1->text() == text; }, 10000));
        VerifyShows(form, form.Edit1, line);
    }
}

void TstFormulaFeedbackOnX::tableOfFaults_data()
{
    QTest::addColumn<FaultCase>("fault");
    for (const FaultCase& c : kFaultCases)
        QTest::addRow("[%s]", c.Formula) << c;
}

void TstFormulaFeedbackOnX::tableOfFaults()
{
    QFETCH(FaultCase, fault);
    TMainForm& form = *FFixture->form;
    if (QApplication::focusWidget() != form.Edit2)
        ClickOn(form.Edit2);
    TypeOver(form.Edit2, QString::fromUtf8(fault.Formula));
    VerifyShows(form, form.Edit2, ExpectedLine(1, fault));
    TypeOver(form.Edit2, "sqrt(x)");
    VerifyShows(form, form.Edit2, "");
}

void TstFormulaFeedbackOnX::statusBarFollowsTheFocus()
{
    TMainForm& form = *FFixture->form;
    ClickOn(form.Edit2);
    TypeOver(form.Edit2, "sin(x");
    ClickOn(form.Edit3);
    TypeOver(form.Edit3, "2x");
    const QString second = "Formel 2, Zeichen 6: „)“ fehlt";
    const QString third = "Formel 3, Zeichen 2: unerwartetes Zeichen „x“";
    QCOMPARE(form.FormulaStatus->text(), third);
    ClickOn(form.Edit1);
    QCOMPARE(form.FormulaStatus->text(), QString());
    ClickOn(form.minx->Editor());
    QCOMPARE(form.FormulaStatus->text(), second);
    QVERIFY(HasRedFrame(OnScreen(form.Edit2)));
    QVERIFY(HasRedFrame(OnScreen(form.Edit3)));
}

// The first run provides the X server and runs the tests a second time on it.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("PLOTWERK_ON_X")) {
        QCoreApplication app(argc, argv);
        const QString missing = XSession::MissingTools({"Xvfb", "xdotool", "setxkbmap"});
        if (!missing.isEmpty()) {
            std::fprintf(stderr, "missing tools: %s\n", qPrintable(missing));
            return 1;
        }
        XSession x;
        if (!x.Running()) {
            std::fprintf(stderr, "Xvfb did not start\n");
            return 1;
        }
        // Letters such as "ä" on the keyboard (AltGr+q), so that xdotool
        // types them as keys that the layout has.
        x.Tool("setxkbmap", {"-layout", "us", "-variant", "altgr-intl"});
        QProcessEnvironment env = x.Env();
        env.insert("PLOTWERK_ON_X", "1");
        QProcess run;
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::ForwardedChannels);
        run.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        run.start(QCoreApplication::applicationFilePath(), app.arguments().mid(1));
        const bool finished = run.waitForFinished(280000);
        return finished && run.exitStatus() == QProcess::NormalExit ? run.exitCode() : 1;
    }
    PlotwerkApplication app(argc, argv);
    TstFormulaFeedbackOnX test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_feedback_x.moc"
