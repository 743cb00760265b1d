// The window between locales, as real processes on the project's Xvfb: a
// document opened, changed with keys in the desktop's own form of numbers
// ("0,25" under de_DE.UTF-8) and saved under one locale is the same file
// with '.' in its numbers and formulas, and plotwerk-render draws it under
// either; the plot left over after a kill is recovered under the other
// locale with every setting, the formulas shown in that locale's form;
// and the document opens from "Zuletzt geöffnet" there and saves back
// whole. Writers and readers: de_DE.UTF-8 against C.UTF-8 and
// en_US.UTF-8, both ways.
#include "atspi_session.h"
#include "render_cli/render_process.h"
#include "support/prerequisite.h"

#include "document/document_file.h"

#include <QDir>
#include <QTest>

#include <csignal>
#include <locale.h>

using plotwerk::PlotDocument;
using plotwerk::test::AtspiSession;
using plotwerk::test::Child;
using plotwerk::test::RecoveryFiles;
using plotwerk::test::WaitFor;

namespace {

QString Program() { return qEnvironmentVariable("PLOTWERK_EXECUTABLE"); }

bool LocaleExists(const QString& name)
{
    const locale_t locale = newlocale(LC_ALL_MASK, name.toLatin1().constData(), locale_t(nullptr));
    if (locale)
        freelocale(locale);
    return locale != locale_t(nullptr);
}

// A formula or number as the user of the locale types and reads it.
QString Shown(const QString& text, const QString& locale)
{
    return locale.startsWith("de_") ? QString(text).replace('.', ',') : text;
}

// A document in which every setting differs from the window's default,
// with fractions in the numbers and the formulas.
PlotDocument Unusual()
{
    PlotDocument d;
    d.Plot.Terms = {"x^2-1", "sin(0.5*x)*1.5", "2.5e-1*x^3"};
    d.Plot.MinX = -3.0625L;
    d.Plot.MaxX = 7.5L;
    d.Plot.MinY = -0.125L;
    d.Plot.MaxY = 42;
    d.Plot.StepX = 0.25L;
    d.Plot.StepY = 2.25L;
    d.Plot.LineThicknessMm = 1.75L;
    d.Plot.ShowAchsen = true;
    d.Plot.ShowValues = true;
    d.Plot.GitterCheck = false;
    d.Plot.DrawTermsCheck = false;
    d.Plot.CurveColors = {plotwerk::RGBColor(1, 2, 3), plotwerk::RGBColor(4, 5, 6),
                          plotwerk::RGBColor(7, 8, 9)};
    d.Plot.BackgroundColor = plotwerk::RGBColor(0xF0, 0xF0, 0xE0);
    d.Plot.AxesColor = plotwerk::RGBColor(0x10, 0x20, 0x30);
    d.Plot.GridColor = plotwerk::RGBColor(0x40, 0x50, 0x60);
    d.Plot.Font = {
        "Liberation Serif", -15, false, true, true, true, plotwerk::RGBColor(0x80, 0, 0x80)};
    d.AutoSize = false;
    d.WidthMm = 120;
    d.HeightMm = 80;
    d.Derivatives = {true, false, true};
    d.PointsInDiagram = true;
    return d;
}

// The document's text, or why the file is none.
QString TextOf(const QString& file)
{
    const auto read = plotwerk::ReadDocumentFile(QFile::encodeName(file).toStdString());
    return QString::fromStdString(read.Document ? plotwerk::DocumentText(*read.Document)
                                                : read.Error);
}

QString TextOf(const PlotDocument& document)
{
    return QString::fromStdString(plotwerk::DocumentText(document));
}

} // namespace

class TstLocalesX : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void windowsBetweenLocales_data();
    void windowsBetweenLocales();

private:
    // The program under the locale, with its own state (recovery) and the
    // session's settings (recent files).
    std::unique_ptr<Child> Start(const QString& locale, const QString& state,
                                 const QStringList& args = {}) const;
    // Focuses the window and waits until it has the focus.
    bool Focus(const QString& window) const;
    void Keys(const QStringList& keys) const;
    void Type(const QString& text) const;
    // The focused field's text, copied with Ctrl+A and Ctrl+C and read back
    // from the X clipboard, once it is `wanted` (or after a bound).
    QString CopiedText(const QString& wanted) const;

    std::unique_ptr<AtspiSession> FSession;
};

void TstLocalesX::initTestCase()
{
    QVERIFY2(QFile::exists(Program()), "PLOTWERK_EXECUTABLE must name the built program");
    QVERIFY2(QFile::exists(RenderProgram()), "PLOTWERK_RENDER must name plotwerk-render");
    for (const char* name : {"de_DE.UTF-8", "en_US.UTF-8"})
        PLOTWERK_REQUIRE(LocaleExists(name), QString("the locale %1 is not generated "
                                                     "(scripts/install-deps.sh does it)")
                                                 .arg(name));
    const QString missing = AtspiSession::Missing();
    const QString tools = plotwerk::test::XSession::MissingTools({"xdotool", "xclip"});
    PLOTWERK_REQUIRE(missing.isEmpty() && tools.isEmpty(), missing + " " + tools);
    FSession = std::make_unique<AtspiSession>();
    QVERIFY2(FSession->Ready(), "the X server or the accessibility bus did not start");
}

std::unique_ptr<Child> TstLocalesX::Start(const QString& locale, const QString& state,
                                          const QStringList& args) const
{
    QProcessEnvironment env = FSession->Env();
    for (const char* name : {"LANG", "LANGUAGE", "LC_NUMERIC", "LC_MESSAGES"})
        env.remove(name);
    env.insert("LC_ALL", locale);
    env.insert("XDG_STATE_HOME", state);
    env.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    return std::make_unique<Child>(Program(), args, env);
}

bool TstLocalesX::Focus(const QString& window) const
{
    const auto& x = FSession->X();
    x.Tool("xdotool", {"windowfocus", "--sync", window});
    return WaitFor([&] { return x.Tool("xdotool", {"getwindowfocus"}) == window; });
}

void TstLocalesX::Keys(const QStringList& keys) const
{
    FSession->X().Tool("xdotool", QStringList{"key", "--delay", "50"} + keys);
}

void TstLocalesX::Type(const QString& text) const
{
    FSession->X().Tool("xdotool", {"type", "--delay", "40", "--", text});
}

QString TstLocalesX::CopiedText(const QString& wanted) const
{
    QString text;
    WaitFor(
        [&] {
            Keys({"ctrl+a", "ctrl+c"});
            QProcess p;
            p.setProcessEnvironment(FSession->Env());
            p.start("xclip", {"-selection", "clipboard", "-o"});
            p.waitForFinished(10000);
            text = QString::fromUtf8(p.readAllStandardOutput());
            return text == wanted;
        },
        10000);
    return text;
}

void TstLocalesX::windowsBetweenLocales_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("reader");
    QTest::newRow("de_DE.UTF-8 to C.UTF-8") << "de_DE.UTF-8"
                                            << "C.UTF-8";
    QTest::newRow("de_DE.UTF-8 to en_US.UTF-8") << "de_DE.UTF-8"
                                                << "en_US.UTF-8";
    QTest::newRow("C.UTF-8 to de_DE.UTF-8") << "C.UTF-8"
                                            << "de_DE.UTF-8";
    QTest::newRow("en_US.UTF-8 to de_DE.UTF-8") << "en_US.UTF-8"
                                                << "de_DE.UTF-8";
}

void TstLocalesX::windowsBetweenLocales()
{
    QFETCH(QString, writer);
    QFETCH(QString, reader);
    const auto& x = FSession->X();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("blatt.plotwerk");
    plotwerk::SaveDocumentFile(QFile::encodeName(path).toStdString(), Unusual());

    // The writer opens the document from the command line, shows its
    // formulas in its own form, takes one typed in that form and saves.
    const QString writerState = dir.filePath("writer-state");
    auto first = Start(writer, writerState, {path});
    QString window = x.WaitForWindow("^blatt\\.plotwerk", 20000);
    QVERIFY2(!window.isEmpty(), "the writer did not open the document");
    QVERIFY(Focus(window));
    QCOMPARE(CopiedText(Shown("x^2-1", writer)), Shown("x^2-1", writer));
    Type(Shown("0.25*x^2-1.5", writer));
    Keys({"Tab"});
    QCOMPARE(CopiedText(Shown("sin(0.5*x)*1.5", writer)), Shown("sin(0.5*x)*1.5", writer));
    Keys({"Tab"});
    QCOMPARE(CopiedText(Shown("2.5e-1*x^3", writer)), Shown("2.5e-1*x^3", writer));
    Keys({"shift+Tab", "shift+Tab", "ctrl+s"});
    PlotDocument saved = Unusual();
    saved.Plot.Terms[0] = "0.25*x^2-1.5";
    QVERIFY(WaitFor([&] { return TextOf(path) == TextOf(saved); }, 20000));
    // The file is whole before the window renames its caption, which then
    // still has to reach the X server.
    const QString caption("blatt.plotwerk – Vantlo Plotwerk 1.0");
    QVERIFY2(WaitFor([&] { return x.Title(window) == caption; }, 20000),
             qPrintable(x.Title(window)));

    // plotwerk-render draws the saved document under either locale as the
    // same document written here.
    const QString reference = dir.filePath("bezug.plotwerk");
    plotwerk::SaveDocumentFile(QFile::encodeName(reference).toStdString(), saved);
    const RenderRun expected = RunRender({reference, "-o", "-", "--format", "png"}, "C.UTF-8");
    QVERIFY2(expected.ExitCode == 0 && !expected.Out.isEmpty(), expected.Err.constData());
    for (const QString& locale : {writer, reader}) {
        const RenderRun drawn = RunRender({path, "-o", "-", "--format", "png"}, locale);
        QVERIFY2(drawn.ExitCode == 0, drawn.Err.constData());
        QVERIFY2(drawn.Out == expected.Out, qPrintable(locale));
    }

    // A change typed and left unsaved is written for recovery; then the
    // writer is killed.
    Keys({"ctrl+a"});
    Type(Shown("x/2.5", writer));
    PlotDocument changed = saved;
    changed.Plot.Terms[0] = "x/2.5";
    QString left;
    QVERIFY2(WaitFor(
                 [&] {
                     const QStringList files = RecoveryFiles(writerState);
                     left = files.size() == 1 ? files[0] : QString();
                     return !left.isEmpty() && TextOf(left) == TextOf(changed);
                 },
                 20000),
             qPrintable("the changed plot was not written for recovery: " +
                        (left.isEmpty() ? QString() : TextOf(left))));
    ::kill(pid_t(first->process.processId()), SIGKILL);
    QVERIFY(first->process.waitForFinished(10000));

    // The reader recovers it with every setting and shows the formula in
    // its own form; recovered, the plot is unsaved again and written anew.
    auto second = Start(reader, writerState);
    const QString question = x.WaitForWindow("^Plotwerk$", 20000);
    QVERIFY2(!question.isEmpty(), "the reader did not offer the plot left over");
    QVERIFY(Focus(question));
    Keys({"Return"});
    QVERIFY2(WaitFor(
                 [&] {
                     const QStringList files = RecoveryFiles(writerState);
                     return files.size() == 1 && files[0] != left &&
                            TextOf(files[0]) == TextOf(changed);
                 },
                 20000),
             "the reader did not recover the plot whole");
    window = x.WaitForWindow("Vantlo Plotwerk", 20000);
    QVERIFY(Focus(window));
    const QString formula = Shown(QString::fromStdString(changed.Plot.Terms[0]), reader);
    QCOMPARE(CopiedText(formula), formula);
    second.reset();

    // The reader opens the saved document from "Zuletzt geöffnet", shows
    // its formulas in its own form, and saves a change back whole.
    auto third = Start(reader, dir.filePath("reader-state"));
    const QString entry = "1 " + QDir::toNativeSeparators(path);
    QVERIFY(WaitFor(
        [&] { return !AtspiSession::Find(FSession->Tree("Plotwerk"), entry).isEmpty(); }, 30000));
    QVERIFY(FSession->Act("Plotwerk", entry, "Press"));
    window = x.WaitForWindow("^blatt\\.plotwerk", 20000);
    QVERIFY2(!window.isEmpty(), "the reader did not open the recent file");
    QVERIFY(Focus(window));
    QCOMPARE(CopiedText(Shown("0.25*x^2-1.5", reader)), Shown("0.25*x^2-1.5", reader));
    Keys({"Tab", "Tab"});
    QCOMPARE(CopiedText(Shown("2.5e-1*x^3", reader)), Shown("2.5e-1*x^3", reader));
    Type(Shown("-4.5", reader));
    QCOMPARE(CopiedText(Shown("-4.5", reader)), Shown("-4.5", reader));
    Keys({"ctrl+s"});
    PlotDocument again = saved;
    again.Plot.Terms[2] = "-4.5";
    QVERIFY2(WaitFor([&] { return TextOf(path) == TextOf(again); }, 20000),
             qPrintable(TextOf(path)));
}

QTEST_GUILESS_MAIN(TstLocalesX)
#include "tst_locales_x.moc"
