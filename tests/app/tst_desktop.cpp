// The whole program among the windows of a real X server: the titles the
// window system shows, the main window's size hints and icon, Qt's dialogs in
// the system's language, and the focus after a menu is closed with Escape.
#include "x_session.h"

#include <QImage>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using plotwerk::test::Child;
using plotwerk::test::WaitFor;
using plotwerk::test::XSession;

namespace {

// Height of the menu bar above the settings panel. The clicks below aim at
// the middle of each control, so a bar a few pixels higher or lower still
// hits.
constexpr int MenuBar = 20;

// The scroll box's work-space grey where no plot is.
constexpr QRgb WorkSpace = qRgb(0xAB, 0xAB, 0xAB);

// The program on the session's server, its main window shown.
struct Program {
    std::unique_ptr<Child> child;
    QString window;
    int x = 0;
    int y = 0;
};

} // namespace

class TstDesktop : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void mainWindowTitleSizeAndIcon();
    void dialogsSpeakTheSystemsLanguage_data();
    void dialogsSpeakTheSystemsLanguage();
    void escapeOnTheMenuKeepsTheFieldAndItsFocus();

private:
    bool Start(Program& program, const QProcessEnvironment& env);
    void Click(const Program& program, int x, int y) const;
    void Key(const QString& key) const { FX->Tool("xdotool", {"key", key}); }
    // The program's windows other than the main window: menus and dialogs.
    QStringList Others(const Program& program) const;
    QString WaitForOtherWindow(const Program& program) const;
    // Pixels of one row through the top of the scroll box that are not the
    // work-space grey: the frame, and the plot where there is one.
    int PlotRowPixels(const Program& program) const;

    QString FExecutable;
    std::unique_ptr<XSession> FX;
};

void TstDesktop::initTestCase()
{
    FExecutable = qEnvironmentVariable("PLOTWERK_EXECUTABLE");
    QVERIFY2(QFile::exists(FExecutable), "PLOTWERK_EXECUTABLE must name the built program");
    const QString missing = XSession::MissingTools({"Xvfb", "xdotool", "xprop", "import"});
    QVERIFY2(missing.isEmpty(), qPrintable("missing tools: " + missing));
    FX = std::make_unique<XSession>();
    QVERIFY2(FX->Running(), "Xvfb did not start");
}

bool TstDesktop::Start(Program& program, const QProcessEnvironment& env)
{
    program.child = std::make_unique<Child>(FExecutable, QStringList{}, env);
    program.window = FX->WaitForWindow("^Vantlo Plotwerk", 20000);
    if (program.window.isEmpty())
        return false;
    const QString geometry = FX->Tool("xdotool", {"getwindowgeometry", "--shell", program.window});
    for (const QString& line : geometry.split('\n')) {
        if (line.startsWith("X="))
            program.x = line.section('=', 1).toInt();
        else if (line.startsWith("Y="))
            program.y = line.section('=', 1).toInt();
    }
    return true;
}

void TstDesktop::Click(const Program& program, int x, int y) const
{
    FX->Tool("xdotool", {"mousemove", QString::number(program.x + x),
                         QString::number(program.y + y), "click", "1"});
}

QStringList TstDesktop::Others(const Program& program) const
{
    QStringList windows = FX->Windows("Plotwerk");
    windows.removeAll(program.window);
    return windows;
}

QString TstDesktop::WaitForOtherWindow(const Program& program) const
{
    QString other;
    WaitFor([&] {
        const QStringList windows = Others(program);
        other = windows.isEmpty() ? QString() : windows.first();
        return !other.isEmpty();
    });
    return other;
}

int TstDesktop::PlotRowPixels(const Program& program) const
{
    const QString file = FX->WorkPath("row.png");
    FX->Tool("import", {"-display", FX->Display(), "-window", program.window, file});
    const QImage shot = QImage(file).convertToFormat(QImage::Format_RGB32);
    if (shot.isNull())
        return -1;
    const int y = MenuBar + 137 + 40;
    int count = 0;
    for (int x = 0; x < std::min(shot.width(), 300); ++x)
        count += shot.pixel(x, y) != WorkSpace;
    return count;
}

void TstDesktop::mainWindowTitleSizeAndIcon()
{
    QProcessEnvironment env = FX->Env();
    env.insert("LC_ALL", "C.UTF-8");
    Program program;
    QVERIFY2(Start(program, env), "the main window did not appear");

    // The title is the caption alone, without the application's name.
    QCOMPARE(FX->Title(program.window), QString("Vantlo Plotwerk 1.0"));
    // Resizable, down to a minimum size that keeps every control reachable
    // (app_form_room checks it), with no maximum: the window manager gets
    // the minimum to enforce.
    const QString hints = FX->Property(program.window, "WM_NORMAL_HINTS");
    QVERIFY2(hints.contains("size:"), qPrintable(hints));
    const QRegularExpressionMatch least =
        QRegularExpression("minimum size: (\\d+) by (\\d+)").match(hints);
    QVERIFY2(least.hasMatch(), qPrintable(hints));
    QVERIFY2(least.captured(1).toInt() >= 200 && least.captured(2).toInt() >= 200,
             qPrintable(hints));
    QVERIFY2(!hints.contains("maximum size"), qPrintable(hints));
    // The program's icon, in the sizes the package installs.
    const QString icon = FX->Property(program.window, "_NET_WM_ICON");
    QVERIFY2(icon.contains("Icon (32 x 32)") && icon.contains("Icon (128 x 128)"),
             qPrintable(icon.left(200)));

    // Made smaller still by a window system that does not enforce the
    // minimum, the program lives on.
    FX->Tool("xdotool", {"windowsize", "--sync", program.window, "60", "40"});
    QVERIFY(WaitFor([&] {
        return FX->Tool("xdotool", {"getwindowgeometry", program.window}).contains("60x40");
    }));
    QVERIFY(PlotRowPixels(program) >= 0);
    QVERIFY(program.child->Running());
}

void TstDesktop::dialogsSpeakTheSystemsLanguage_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("colorTitle");
    QTest::addColumn<QString>("fontTitle");
    QTest::newRow("C.UTF-8") << "C.UTF-8"
                             << "Select Color"
                             << "Select Font";
    QTest::newRow("de_DE.UTF-8") << "de_DE.UTF-8"
                                 << "Farbauswahl"
                                 << "Schriftart auswählen";
}

void TstDesktop::dialogsSpeakTheSystemsLanguage()
{
    QFETCH(QString, lang);
    QFETCH(QString, colorTitle);
    QFETCH(QString, fontTitle);
    QProcessEnvironment env = FX->Env();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        env.remove(name);
    env.insert("LANG", lang);
    Program program;
    QVERIFY2(Start(program, env), "the main window did not appear");

    // The colour dialog, from the first swatch; Escape cancels it.
    Click(program, 600, MenuBar + 24);
    QString dialog = WaitForOtherWindow(program);
    QVERIFY2(!dialog.isEmpty(), "no colour dialog appeared");
    QCOMPARE(FX->Title(dialog), colorTitle);
    Key("Escape");
    QVERIFY2(WaitFor([&] { return Others(program).isEmpty(); }), "the colour dialog stayed open");

    // The font dialog, from the font button.
    Click(program, 760, MenuBar + 28);
    dialog = WaitForOtherWindow(program);
    QVERIFY2(!dialog.isEmpty(), "no font dialog appeared");
    QCOMPARE(FX->Title(dialog), fontTitle);
    Key("Escape");
    QVERIFY2(WaitFor([&] { return Others(program).isEmpty(); }), "the font dialog stayed open");

    // The about box, from the help menu, the fifth: caption and the
    // program's icon.
    Click(program, 20, MenuBar / 2);
    QVERIFY2(!WaitForOtherWindow(program).isEmpty(), "the file menu did not open");
    for (int i = 0; i < 4; ++i)
        Key("Right");
    Key("Down");
    Key("Return");
    const QString about = FX->WaitForWindow("^Info");
    QVERIFY2(!about.isEmpty(), "the about box did not appear");
    QCOMPARE(FX->Title(about), QString("Info"));
    QVERIFY(FX->Property(about, "_NET_WM_ICON").contains("Icon (32 x 32)"));
}

void TstDesktop::escapeOnTheMenuKeepsTheFieldAndItsFocus()
{
    QProcessEnvironment env = FX->Env();
    env.insert("LC_ALL", "C.UTF-8");
    env.insert("QT_FONT_DPI", "96");
    Program program;
    QVERIFY2(Start(program, env), "the main window did not appear");

    // Drawn at first; then the diagram's size from the fields and a width
    // of 0 mm in "Diagramm Breite in mm": no plot at all.
    QVERIFY(WaitFor([&] { return PlotRowPixels(program) > 250; }));
    Click(program, 456, MenuBar + 120);
    Click(program, 160, MenuBar + 122);
    Key("ctrl+a");
    Key("0");
    QVERIFY(WaitFor([&] { return PlotRowPixels(program) < 10; }));
    const int empty = PlotRowPixels(program);

    // The menu "Datei", closed again with Escape.
    Click(program, 20, MenuBar / 2);
    QVERIFY2(!WaitForOtherWindow(program).isEmpty(), "the menu did not open");
    Key("Escape");
    QVERIFY2(WaitFor([&] { return Others(program).isEmpty(); }), "the menu stayed open");

    // The next key goes into the field, which still holds its 0: the text
    // becomes "05", a plot 5 mm wide (18 pixels at 96 dots per inch). Had the
    // field been clamped to 1 on the way, the plot would be 3 pixels wide now
    // or 56 after the key; had the key been lost, no plot or 3 pixels.
    Key("5");
    int plot = 0;
    WaitFor([&] {
        plot = PlotRowPixels(program) - empty;
        return plot != 0;
    });
    QVERIFY2(plot >= 16 && plot <= 20, qPrintable(QString("plot %1 pixels wide").arg(plot)));
}

QTEST_GUILESS_MAIN(TstDesktop)
#include "tst_desktop.moc"
