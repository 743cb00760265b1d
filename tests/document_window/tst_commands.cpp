// The document commands and the undo wiring on a stand-in window that hands
// over only what they need (a menu bar with "Datei" and "Bearbeiten", one
// formula field as the document): their menu items, a typed step taken back
// and forth, the caption with the file's name and the unsaved mark (which
// stands exactly while closing would ask), a file opened again, and errors
// of the window's redraw handed to its report.
#include "stand_in.h"

#include "document_window/document_commands.h"
#include "document_window/undo_wiring.h"
#include "session/undo_history.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <memory>
#include <stdexcept>
#include <vector>

using namespace plotwerk;
using plotwerk::test::AnswerNextDialog;
using plotwerk::test::Message;
using plotwerk::test::StandIn;

namespace {

QStringList Names(const QMenu* menu)
{
    QStringList names;
    for (const QAction* action : menu->actions())
        names.append(action->isSeparator() ? QStringLiteral("-")
                     : action->menu()      ? action->menu()->objectName()
                                           : action->objectName());
    return names;
}

} // namespace

class TstCommands : public QObject {
    Q_OBJECT
private slots:
    void init();
    void menuItems();
    void typedStepBackAndForth();
    void captionAndReopen();
    void markFollowsTheQuestion_data();
    void markFollowsTheQuestion();
    void redrawErrorsGoToTheReport();

private:
    QTemporaryDir FDir;
};

void TstCommands::init()
{
    // Each case starts with no recent files.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Vantlo", "Plotwerk").clear();
}

void TstCommands::menuItems()
{
    StandIn w;
    QCOMPARE(Names(w.file), (QStringList{"Neu1", "Oeffnen1", "ZuletztGeoeffnet1", "Speichern1",
                                         "Speichernunter1", "-", "Beenden1"}));
    QCOMPARE(Names(w.edit),
             (QStringList{"Rueckgaengig1", "Wiederholen1", "-", "DiagrammKopieren1"}));
    QVERIFY(!w.undo->UndoAction->isEnabled());
    QVERIFY(!w.documents->RecentMenu->isEnabled());
    QCOMPARE(w.window.windowTitle(), QStringLiteral("Vantlo Plotwerk 1.0"));
}

void TstCommands::typedStepBackAndForth()
{
    StandIn w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.formula->setFocus();
    QTest::keyClicks(w.formula, "x^2");
    // Typing in one field is one step, named after it.
    QCOMPARE(w.history.StepCount(), std::size_t(1));
    QCOMPARE(w.undo->UndoAction->text().remove(u'&'), QStringLiteral("Rückgängig: Formel 1"));
    // The key acts on the window's history, not the field's own.
    QTest::keySequence(w.formula, QKeySequence(QStringLiteral("Ctrl+Z")));
    QCOMPARE(w.formula->text(), QString());
    QCOMPARE(w.redraws, 1);
    QCOMPARE(w.undo->RedoAction->text().remove(u'&'), QStringLiteral("Wiederholen: Formel 1"));
    w.undo->RedoAction->trigger();
    QCOMPARE(w.formula->text(), QStringLiteral("x^2"));
    QCOMPARE(w.redraws, 2);
    QVERIFY(w.errors.empty());
}

void TstCommands::captionAndReopen()
{
    StandIn w;
    QTest::keyClicks(w.formula, "sin(x)");
    const QString path = FDir.filePath(QStringLiteral("welle.plotwerk"));
    w.documents->SaveTo(path);
    QCOMPARE(w.window.windowTitle(), QStringLiteral("welle.plotwerk[*] – Vantlo Plotwerk 1.0"));
    QVERIFY(!w.window.isWindowModified());
    QTest::keyClicks(w.formula, "+1");
    QVERIFY(w.window.isWindowModified());
    w.undo->UndoAction->trigger();
    QVERIFY(!w.window.isWindowModified());
    // Nothing unsaved: "Neu" asks nothing and shows a new document.
    w.documents->New();
    QCOMPARE(w.formula->text(), QString::fromStdString(PlotDocument{}.Plot.Terms[0]));
    QCOMPARE(w.window.windowTitle(), QStringLiteral("Vantlo Plotwerk 1.0"));
    w.documents->OpenFile(path);
    QCOMPARE(w.formula->text(), QStringLiteral("sin(x)"));
    QCOMPARE(w.documents->FilePath(), QFileInfo(path).absoluteFilePath());
    QVERIFY(!w.undo->UndoAction->isEnabled());
    QVERIFY(w.errors.empty());
}

void TstCommands::markFollowsTheQuestion_data()
{
    // Steps on the stand-in ("tippen" types into the formula field), then
    // what closing asks about and the caption shown; "*" stands exactly
    // where closing asks.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("caption");
    const QString program = QStringLiteral(" – Vantlo Plotwerk 1.0");
    QTest::newRow("new") << QStringList{} << ""
                         << "Vantlo Plotwerk 1.0";
    QTest::newRow("new, typed") << QStringList{"tippen"} << "Unbenannt"
                                << "Unbenannt*" + program;
    QTest::newRow("new, typed and undone") << QStringList{"tippen", "rückgängig"} << ""
                                           << "Vantlo Plotwerk 1.0";
    QTest::newRow("undone, redone")
        << QStringList{"tippen", "rückgängig", "wiederholen"} << "Unbenannt"
        << "Unbenannt*" + program;
    QTest::newRow("recovered") << QStringList{"wiederhergestellt"} << "Unbenannt"
                               << "Unbenannt*" + program;
    QTest::newRow("recovered, saved") << QStringList{"wiederhergestellt", "speichern"} << ""
                                      << "welle.plotwerk" + program;
    QTest::newRow("saved, typed") << QStringList{"speichern", "tippen"} << "welle.plotwerk"
                                  << "welle.plotwerk*" + program;
    QTest::newRow("saved, then new, typed")
        << QStringList{"speichern", "neu", "tippen"} << "Unbenannt"
        << "Unbenannt*" + program;
}

void TstCommands::markFollowsTheQuestion()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, asked);
    QFETCH(QString, caption);
    StandIn w;
    for (const QString& step : steps) {
        if (step == "tippen")
            QTest::keyClicks(w.formula, "+1");
        else if (step == "rückgängig")
            w.undo->UndoAction->trigger();
        else if (step == "wiederholen")
            w.undo->RedoAction->trigger();
        else if (step == "wiederhergestellt")
            w.documents->TakeRecovered(PlotDocument{});
        else if (step == "speichern")
            w.documents->SaveTo(FDir.filePath(QStringLiteral("welle.plotwerk")));
        else if (step == "neu")
            w.documents->New();
        else
            QFAIL(qPrintable("unknown step " + step));
    }
    // The caption as the window system shows it, "[*]" resolved.
    QCOMPARE(w.window.windowHandle()->title(), caption);
    QString question;
    AnswerNextDialog<QMessageBox>(&w.window, [&question](QMessageBox* box) {
        question = box->text();
        for (QAbstractButton* button : box->buttons())
            if (button->text() == QStringLiteral("Abbrechen"))
                button->click();
    });
    QCOMPARE(w.window.close(), asked.isEmpty());
    QCOMPARE(question, asked.isEmpty()
                           ? QString()
                           : QStringLiteral("Änderungen an „%1“ speichern?").arg(asked));
    QVERIFY(w.errors.empty());
}

void TstCommands::redrawErrorsGoToTheReport()
{
    StandIn w;
    QTest::keyClicks(w.formula, "1/x");
    w.redrawFails = true;
    // The step is taken back before the redraw fails; the error reaches the
    // window's report instead of unwinding through the toolkit.
    w.undo->UndoAction->trigger();
    QCOMPARE(w.formula->text(), QString());
    QCOMPARE(w.errors.size(), std::size_t(1));
    QCOMPARE(Message(w.errors[0]), QStringLiteral("Diagramm zu groß"));
    QVERIFY(w.undo->RedoAction->isEnabled());
    // A menu command runs once the menu has returned; its error goes the
    // same way ("Neu" asks nothing: the document is as it started).
    w.documents->NewAction->trigger();
    QCOMPARE(w.errors.size(), std::size_t(1));
    QTRY_COMPARE(w.errors.size(), std::size_t(2));
    QCOMPARE(Message(w.errors[1]), QStringLiteral("Diagramm zu groß"));
}

int main(int argc, char** argv)
{
    // Recent files go to a settings folder of the test's own.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication app(argc, argv);
    // The program's identity, as its application object sets it.
    QCoreApplication::setOrganizationName(QStringLiteral("Vantlo"));
    QCoreApplication::setApplicationName(QStringLiteral("Plotwerk"));
    TstCommands test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_commands.moc"
