// The document commands and the undo wiring on a stand-in window that hands
// over only what they need (a menu bar with "Datei" and "Bearbeiten", one
// formula field as the document): their menu items, a typed step taken back
// and forth, the caption with the file's name and the unsaved mark, a file
// opened again, and errors of the window's redraw handed to its report.
#include "document_window/document_commands.h"
#include "document_window/undo_wiring.h"
#include "session/undo_history.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <stdexcept>
#include <vector>

using namespace plotwerk;

namespace {

struct StandIn {
    QMainWindow window;
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("Datei"));
    QMenu* edit = window.menuBar()->addMenu(QStringLiteral("Bearbeiten"));
    QLineEdit* formula = new QLineEdit(&window);
    UndoHistory history;
    int redraws = 0;
    bool redrawFails = false;
    std::vector<std::exception_ptr> errors;
    UndoWiring* undo = nullptr;
    DocumentCommands* documents = nullptr;

    StandIn()
    {
        file->addAction(QStringLiteral("Beenden"))->setObjectName(QStringLiteral("Beenden1"));
        edit->addAction(QStringLiteral("Diagramm kopieren"))
            ->setObjectName(QStringLiteral("DiagrammKopieren1"));
        window.setCentralWidget(formula);
        DocumentWindow parts;
        parts.Window = &window;
        parts.FileMenu = file;
        parts.EditMenu = edit;
        parts.History = &history;
        parts.Document = [this] {
            PlotDocument document;
            document.Plot.Terms[0] = formula->text().toStdString();
            return document;
        };
        parts.SetControls = [this](const PlotDocument& document) {
            const QSignalBlocker silent(formula);
            formula->setText(QString::fromStdString(document.Plot.Terms[0]));
        };
        parts.Redraw = [this] {
            ++redraws;
            if (redrawFails)
                throw std::runtime_error("Diagramm zu groß");
        };
        parts.ReportError = [this](std::exception_ptr error) { errors.push_back(error); };
        history.Reset(parts.Document());
        undo = new UndoWiring(parts);
        undo->RecordOn(formula, &QLineEdit::textChanged, QStringLiteral("Formel 1"),
                       QStringLiteral("Formel 1"));
        documents = new DocumentCommands(parts, *undo);
        window.show();
        window.activateWindow();
    }
};

QStringList Names(const QMenu* menu)
{
    QStringList names;
    for (const QAction* action : menu->actions())
        names.append(action->isSeparator() ? QStringLiteral("-")
                     : action->menu()      ? action->menu()->objectName()
                                           : action->objectName());
    return names;
}

QString Message(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

} // namespace

class TstCommands : public QObject {
    Q_OBJECT
private slots:
    void init();
    void menuItems();
    void typedStepBackAndForth();
    void captionAndReopen();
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
    TstCommands test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_commands.moc"
