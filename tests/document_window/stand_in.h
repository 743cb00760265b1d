// A stand-in for the main window that hands the document commands, the
// undo wiring and the session's start only what they need: a menu bar with
// "Datei" and "Bearbeiten", one formula field as the document, a redraw
// that counts (and fails on demand) and a report that keeps the errors;
// and the main of the test programs that use it.
#pragma once

#include "document_window/document_commands.h"
#include "document_window/document_window.h"
#include "document_window/undo_wiring.h"
#include "session/undo_history.h"
#include "support/answer_next_dialog.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QTest>

#include <exception>
#include <functional>
#include <stdexcept>
#include <vector>

namespace plotwerk::test {

struct StandIn {
    DocumentWindow parts;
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

// The text of an error the stand-in kept.
inline QString Message(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

} // namespace plotwerk::test

// A test program on the stand-in: recent files go to a settings folder of
// the test's own, never the user's.
#define PLOTWERK_STAND_IN_TEST_MAIN(TestClass)                                                     \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        QTemporaryDir config;                                                                      \
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));                              \
        QApplication app(argc, argv);                                                              \
        /* The program's identity, as its application object sets it. */                           \
        QCoreApplication::setOrganizationName(QStringLiteral("Vantlo"));                           \
        QCoreApplication::setApplicationName(QStringLiteral("Plotwerk"));                          \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
