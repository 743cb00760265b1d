// The window's keys and layout on a private X server, as a user at the
// keyboard and a screen reader meet them: with the focus in a formula
// field, Alt+D opens the menu "Datei" and types nothing, nor does an Alt
// key that names no menu; the menus' accelerators as AT-SPI reports them;
// and the panel "Besondere Punkte", opened with Alt+N and B, widens the
// window within the screen so that every control of the form shows whole
// beside it.
#include "atspi_session.h"

#include <QJsonArray>
#include <QRect>
#include <QTest>

using plotwerk::test::AtspiSession;
using plotwerk::test::Child;
using plotwerk::test::WaitFor;

namespace {

const QString App = "Plotwerk";
const QString Field = "y= (Funktion 1)";

QRect Extents(const QJsonObject& object)
{
    const QJsonArray box = object["extents"].toArray();
    return box.size() == 4 ? QRect(box[0].toInt(), box[1].toInt(), box[2].toInt(), box[3].toInt())
                           : QRect();
}

} // namespace

class TstLayoutX : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void altKeysInAFormulaField_data();
    void altKeysInAFormulaField();
    void acceleratorsReadByAScreenReader();
    void panelOpenedByKeysLeavesTheFormWhole();
    void cleanupTestCase();

private:
    QList<QJsonObject> Tree() const { return FSession->Tree(App); }
    QString FieldText() const
    {
        return AtspiSession::Find(Tree(), Field, "text")["text"].toString();
    }
    void Key(const QString& keys) const
    {
        FSession->X().Tool("xdotool", {"key", "--clearmodifiers", keys});
    }
    // The program's other visible windows: its open menus.
    QStringList Popups() const
    {
        QStringList windows = FSession->X().Windows(App);
        windows.removeAll(FWindow);
        return windows;
    }
    QRect WindowGeometry() const;

    std::unique_ptr<AtspiSession> FSession;
    std::unique_ptr<Child> FProgram;
    QString FWindow;
};

void TstLayoutX::initTestCase()
{
    const QString program = qEnvironmentVariable("PLOTWERK_EXECUTABLE");
    QVERIFY2(QFile::exists(program), "PLOTWERK_EXECUTABLE must name the built program");
    const QString missing = AtspiSession::Missing();
    const QString tools = plotwerk::test::XSession::MissingTools({"xdotool"});
    QVERIFY2(missing.isEmpty() && tools.isEmpty(), qPrintable(missing + " " + tools));
    FSession = std::make_unique<AtspiSession>();
    QVERIFY(FSession->Ready());
    FProgram = FSession->Start(program);
    QVERIFY(WaitFor([&] { return !FieldText().isEmpty(); }, 30000));
    FWindow = FSession->X().WaitForWindow("^Vantlo Plotwerk");
    QVERIFY(!FWindow.isEmpty());
}

void TstLayoutX::cleanupTestCase()
{
    FProgram.reset();
    FSession.reset();
}

QRect TstLayoutX::WindowGeometry() const
{
    QRect r;
    const QString shell = FSession->X().Tool("xdotool", {"getwindowgeometry", "--shell", FWindow});
    for (const QString& line : shell.split('\n')) {
        const int value = line.section('=', 1).toInt();
        if (line.startsWith("X="))
            r.moveLeft(value);
        else if (line.startsWith("Y="))
            r.moveTop(value);
        else if (line.startsWith("WIDTH="))
            r.setWidth(value);
        else if (line.startsWith("HEIGHT="))
            r.setHeight(value);
    }
    return r;
}

void TstLayoutX::altKeysInAFormulaField_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("menu"); // the menu it opens, none if empty
    QTest::newRow("Alt+D: Datei") << "alt+d"
                                  << "Datei";
    QTest::newRow("Alt+N: Analyse") << "alt+n"
                                    << "Analyse";
    QTest::newRow("Alt+H: Hilfe") << "alt+h"
                                  << "Hilfe";
    QTest::newRow("Alt+X: no menu's") << "alt+x"
                                      << "";
    QTest::newRow("Alt+Q: no menu's") << "alt+q"
                                      << "";
}

// The key opens its menu below the menu's place in the bar; the field's
// text stays as it was, and back from the menu a plain key types into the
// field again, where the focus stayed.
void TstLayoutX::altKeysInAFormulaField()
{
    QFETCH(QString, keys);
    QFETCH(QString, menu);
    const QList<QJsonObject> tree = Tree();
    const QRect field = Extents(AtspiSession::Find(tree, Field, "text"));
    QVERIFY(!field.isEmpty());
    FSession->X().Tool("xdotool", {"mousemove", QString::number(field.center().x()),
                                   QString::number(field.center().y()), "click", "1"});
    Key("End");
    const QString before = FieldText();

    Key(keys);
    if (!menu.isEmpty()) {
        QString popup;
        QVERIFY2(WaitFor([&] {
                     const QStringList popups = Popups();
                     popup = popups.value(0);
                     return !popup.isEmpty();
                 }),
                 qPrintable(keys + " opened no menu"));
        const QString at = FSession->X().Tool("xdotool", {"getwindowgeometry", "--shell", popup});
        const int x = at.section("X=", 1).section('\n', 0, 0).toInt();
        const QRect title = Extents(AtspiSession::Find(tree, menu, "menu item"));
        QVERIFY2(
            qAbs(x - title.left()) <= 8,
            qPrintable(QString("menu at %1, \"%2\" at %3").arg(x).arg(menu).arg(title.left())));
        Key("Escape");
        QVERIFY2(WaitFor([&] { return Popups().isEmpty(); }), "the menu stayed open");
        // Opened by a key, the menu closes back to its title in the bar;
        // a second Escape leaves the bar for the field.
        Key("Escape");
    }
    // A key that does type shows that the field has the focus and that
    // nothing came before it.
    Key("7");
    QVERIFY(WaitFor([&] { return FieldText() != before; }));
    QCOMPARE(FieldText(), before + "7");
    Key("BackSpace");
    QVERIFY(WaitFor([&] { return FieldText() == before; }));
}

// A screen reader tells the accelerators of the menus and of the items
// without a shortcut (Qt names an item's shortcut instead where it has
// one).
void TstLayoutX::acceleratorsReadByAScreenReader()
{
    const QList<QJsonObject> tree = Tree();
    const QList<std::pair<QString, QString>> expected{
        {"Datei", "Alt+D"},
        {"Bearbeiten", "Alt+B"},
        {"Ansicht", "Alt+A"},
        {"Analyse", "Alt+N"},
        {"Hilfe", "Alt+H"},
        {"Zuletzt geöffnet", "Alt+Z"},
        {"Als Bild speichern...", "Alt+A"},
        {"Drucken", "Alt+D"},
        {"Seitenansicht...", "Alt+E"},
        {"Drucker einrichten...", "Alt+R"},
        {"Beenden", "Alt+B"},
        {"Diagramm kopieren", "Alt+K"},
        {"Besondere Punkte", "Alt+B"},
        {"Wertetabelle...", "Alt+W"},
        {"Über...", "Alt+B"},
    };
    for (const auto& [name, keys] : expected) {
        const QJsonObject item = AtspiSession::Find(tree, name, "menu item");
        QVERIFY2(!item.isEmpty(), qPrintable(name));
        QCOMPARE(item["keys"].toArray().at(0).toString().toUpper(), keys.toUpper());
    }
}

// Alt+N, B opens the panel: the window grows by it, stays on the screen,
// and each control of the form lies whole inside the window and left of
// the panel.
void TstLayoutX::panelOpenedByKeysLeavesTheFormWhole()
{
    const QRect before = WindowGeometry();
    QVERIFY(before.width() > 0);
    const QRect screen(0, 0, 1280, 1024);
    Key("alt+n");
    QVERIFY2(WaitFor([&] { return !Popups().isEmpty(); }), "the menu Analyse did not open");
    Key("b");
    QRect panel;
    QVERIFY2(WaitFor(
                 [&] {
                     panel = Extents(AtspiSession::Find(Tree(), "Besondere Punkte", "frame"));
                     return panel.width() > 50;
                 },
                 20000),
             "the panel did not open");
    QRect window;
    QVERIFY(WaitFor([&] {
        window = WindowGeometry();
        return window.width() > before.width();
    }));
    QVERIFY2(screen.contains(window), qPrintable(QString("window %1,%2 %3x%4")
                                                     .arg(window.x())
                                                     .arg(window.y())
                                                     .arg(window.width())
                                                     .arg(window.height())));
    // Where the layout has settled: the panel where it ends up.
    QVERIFY(WaitFor([&] {
        panel = Extents(AtspiSession::Find(Tree(), "Besondere Punkte", "frame"));
        return panel.right() <= window.right() && panel.left() > window.left();
    }));

    // The form's controls: the children of the formula fields' parent.
    const QList<QJsonObject> tree = Tree();
    const QString fieldPath = AtspiSession::Find(tree, Field, "text")["path"].toString();
    const QString panelPath = fieldPath.section('/', 0, -2) + "/";
    int controls = 0;
    for (const QJsonObject& object : tree) {
        const QString path = object["path"].toString();
        if (!path.startsWith(panelPath) || path.mid(panelPath.size()).contains('/'))
            continue;
        ++controls;
        const QRect box = Extents(object);
        const QString what = QString("%1 \"%2\" at %3,%4 %5x%6, panel from %7")
                                 .arg(object["role"].toString(), object["name"].toString())
                                 .arg(box.x())
                                 .arg(box.y())
                                 .arg(box.width())
                                 .arg(box.height())
                                 .arg(panel.left());
        QVERIFY2(window.contains(box), qPrintable(what));
        QVERIFY2(box.right() < panel.left(), qPrintable(what));
    }
    QVERIFY2(controls >= 36, qPrintable(QString::number(controls)));
}

QTEST_GUILESS_MAIN(TstLayoutX)
#include "tst_layout_x.moc"
