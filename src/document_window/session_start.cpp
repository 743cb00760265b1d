// Start-up of the window's session: recovery first, then the command line.
#include "document_window/session_start.h"

#include "document/document_file.h"
#include "document_window/document_commands.h"
#include "session/recovery_files.h"
#include "session/recovery_writer.h"
#include "session/undo_history.h"

#include <QFile>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QUrl>

#include <stdexcept>

namespace plotwerk {

namespace {

QString FileArgument(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        if (argument.startsWith(QStringLiteral("file:")))
            return QUrl(argument).toLocalFile();
        if (!argument.startsWith(u'-'))
            return argument;
    }
    return {};
}

// True when the window holds a recovered plot, which is yet to be drawn. A
// left-over file goes only once its plot is back in the window and written
// to this window's own file, or when the user declines it; one this program
// refuses stays for the next start, and the message says where.
bool OfferRecovery(DocumentCommands& documents, RecoveryFiles& recovery, RecoveryWriter& writer)
{
    const std::optional<QString> left = recovery.TakeLeftOver();
    if (!left)
        return false;
    if (!AskToRecover(documents.Window().Window)) {
        recovery.DiscardTaken();
        return false;
    }
    const DocumentRead read = ReadDocumentFile(QFile::encodeName(*left).toStdString());
    if (!read.Document) {
        recovery.KeepTaken();
        documents.Window().ReportError(std::make_exception_ptr(std::runtime_error(
            KeptRecoveryMessage(QString::fromStdString(read.Error), *left).toStdString())));
        return false;
    }
    documents.TakeRecovered(*read.Document);
    writer.WriteNow();
    recovery.DiscardTaken();
    return true;
}

} // namespace

bool AskToRecover(QWidget* parent)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Plotwerk"),
                    QStringLiteral("Plotwerk wurde nicht ordnungsgemäß beendet. Das letzte "
                                   "Diagramm wiederherstellen?"),
                    QMessageBox::NoButton, parent);
    QPushButton* recover =
        box.addButton(QStringLiteral("Wiederherstellen"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("Verwerfen"), QMessageBox::RejectRole);
    box.setDefaultButton(recover);
    box.setEscapeButton(discard);
    box.exec();
    return box.clickedButton() == recover;
}

void StartSession(DocumentCommands& documents, RecoveryFiles& recovery,
                  const QStringList& arguments)
{
    QMainWindow* window = documents.Window().Window;
    const UndoHistory* history = documents.Window().History;
    auto* writer = new RecoveryWriter(
        recovery, [history] { return history->Current(); }, window);
    QObject::connect(&documents, &DocumentCommands::documentChanged, writer,
                     [history, writer] { writer->DocumentChanged(history->Modified()); });
    QObject::connect(writer, &RecoveryWriter::failed, window, [window](const QString& message) {
        window->statusBar()->showMessage(message);
    });
    const QString file = FileArgument(arguments);
    // A refused recovery file has had its message; the file named on the
    // command line opens all the same.
    QMetaObject::invokeMethod(window,
                              Guarded(documents.Window().ReportError,
                                      [&documents, &recovery, writer, file] {
                                          if (OfferRecovery(documents, recovery, *writer))
                                              documents.Window().Redraw();
                                          else if (!file.isEmpty())
                                              documents.OpenFile(file);
                                      }),
                              Qt::QueuedConnection);
}

} // namespace plotwerk
