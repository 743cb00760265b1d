// A stand-in for the main window that hands the document commands, the
// undo wiring and the session's start only what they need: a menu bar with
// "Datei" and "Bearbeiten", one formula field as the document, a redraw
// that counts (and fails on demand) and a report that keeps the errors.
#pragma once

#include "document_window/document_commands.h"
#include "document_window/document_window.h"
#include "document_window/undo_wiring.h"
#include "session/undo_history.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QTimer>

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

// Runs answer on the next modal box of kind D once it shows; the watch
// ends with owner, so that one never shown cannot answer a later box.
template <class D>
void AnswerNextDialog(QObject* owner, std::function<void(D*)> answer)
{
    auto* timer = new QTimer(owner);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            answer(dialog);
        }
    });
    timer->start();
}

} // namespace plotwerk::test
