// Start-up of the window's session: recovery first, then the command line.
#include "app/session_start.h"

#include "app/document_commands.h"
#include "app/main_form.h"
#include "app/plotwerk_application.h"
#include "document/document_file.h"
#include "session/recovery_files.h"
#include "session/recovery_writer.h"

#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QUrl>

#include <exception>
#include <stdexcept>

namespace plotwerk {

namespace {

// Returns the first argument that is a file URL or does not start with a dash, else an empty
// string. The list must come without the program's own name, which would be taken for the file.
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

// True when a plot was recovered.
bool OfferRecovery(TMainForm& form, RecoveryFiles& recovery)
{
    const std::optional<QString> left = recovery.TakeLeftOver();
    if (!left)
        return false;
    if (!AskToRecover(form)) {
        recovery.DiscardTaken();
        return false;
    }
    // Read before the taken file is discarded; from here on the document is held in memory.
    const DocumentRead read = ReadDocumentFile(QFile::encodeName(*left).toStdString());
    // A damaged file is not offered again: its message tells what it held.
    recovery.DiscardTaken();
    // Ends in the handler of StartSession's queued call, so a file named on the command line is
    // not opened after this message.
    if (!read.Document)
        throw std::runtime_error(read.Error);
    form.Documents->ShowRecovered(*read.Document);
    return true;
}

} // namespace

bool AskToRecover(TMainForm& form)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Plotwerk"),
                    QStringLiteral("Plotwerk wurde nicht ordnungsgemäß beendet. Das letzte "
                                   "Diagramm wiederherstellen?"),
                    QMessageBox::NoButton, &form);
    QPushButton* recover =
        box.addButton(QStringLiteral("Wiederherstellen"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("Verwerfen"), QMessageBox::RejectRole);
    box.setDefaultButton(recover);
    // Escape or closing the box counts as this button, so the caller then discards the recovery
    // file; Enter recovers.
    box.setEscapeButton(discard);
    box.exec();
    return box.clickedButton() == recover;
}

void StartSession(TMainForm& form, RecoveryFiles& recovery, const QStringList& arguments)
{
    // The form owns the writer, which fetches the current document through the callback when it
    // needs it. The recovery files must outlive the form.
    auto* writer = new RecoveryWriter(
        recovery, [&form] { return form.History.Current(); }, &form);
    // Connected before the queued call below can run, so a change signalled while a document is
    // recovered or opened already reaches the writer.
    QObject::connect(form.Documents, &DocumentCommands::documentChanged, writer,
                     [&form, writer] { writer->DocumentChanged(form.History.Modified()); });
    QObject::connect(writer, &RecoveryWriter::failed, &form,
                     [&form](const QString& message) { form.StatusBar1->showMessage(message); });
    // Worked out now and copied into the queued call, which runs after this function has returned
    // and must not refer to the caller's list.
    const QString file = FileArgument(arguments);
    // Queued, so the question appears only once the message loop runs. Form and recovery files are
    // held by reference and must still exist then.
    QMetaObject::invokeMethod(
        &form,
        [&form, &recovery, file] {
            try {
                // A recovered plot takes precedence over the named file; with nothing left over,
                // or after a refusal, the file is opened.
                if (!OfferRecovery(form, recovery) && !file.isEmpty())
                    form.Documents->OpenFile(file);
            } catch (...) {
                ReportHandlerError(std::current_exception());
            }
        },
        Qt::QueuedConnection);
}

} // namespace plotwerk
