// The "Datei" menu's document commands and everything that follows from
// the window having a document: caption, unsaved-changes question, drops.
#include "document_window/document_commands.h"

#include "document/document_file.h"
#include "document_window/undo_wiring.h"
#include "session/recent_files.h"
#include "session/undo_history.h"

#include <QCloseEvent>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QUrl>

#include <stdexcept>
#include <utility>

namespace plotwerk {

namespace {

const QString kProgramTitle = QStringLiteral("Vantlo Plotwerk 1.0");
const QString kFilter = QStringLiteral("Plotwerk-Diagramme (*.plotwerk)");

// The first local .plotwerk file among the dragged ones, or none.
QString DocumentIn(const QMimeData* data)
{
    // An empty result stands for "nothing to open" and makes the event filter leave the drag to
    // the window.
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() && url.toLocalFile().endsWith(QString::fromLatin1(kDocumentExtension),
                                                            Qt::CaseInsensitive))
            return url.toLocalFile();
    return {};
}

} // namespace

// The window is the parent and so deletes this object. The menu items are made before the final
// Refresh, which sets the first caption and announces the state.
DocumentCommands::DocumentCommands(const DocumentWindow& window, UndoWiring& undo)
    : QObject(window.Window), FWindow(window), FUndo(undo)
{
    AddMenuItems();
    connect(&undo, &UndoWiring::changed, this, [this] { Refresh(); });
    window.Window->setAcceptDrops(true);
    window.Window->installEventFilter(this);
    Refresh();
}

// Runs the command from the event loop, after the signal or event handler that asked for it has
// returned. Qt drops a command still queued when this object is destroyed.
void DocumentCommands::Later(std::function<void()> command)
{
    QMetaObject::invokeMethod(this, Guarded(FWindow.ReportError, std::move(command)),
                              Qt::QueuedConnection);
}

void DocumentCommands::AddMenuItems()
{
    QMenu* menu = FWindow.FileMenu;
    // Everything is inserted before the item that was first, so the entries stand in the order of
    // the calls below, above the existing ones. In an empty menu this is null and Qt appends
    // instead.
    QAction* first = menu->actions().value(0);
    const auto add = [&](const QString& text, const QString& name, const QKeySequence& keys) {
        auto* action = new QAction(text, FWindow.Window);
        action->setObjectName(name);
        action->setShortcut(keys);
        menu->insertAction(first, action);
        return action;
    };
    NewAction =
        add(QStringLiteral("&Neu"), QStringLiteral("Neu1"), QKeySequence(QStringLiteral("Ctrl+N")));
    OpenAction = add(QStringLiteral("Ö&ffnen..."), QStringLiteral("Oeffnen1"),
                     QKeySequence(QStringLiteral("Ctrl+O")));
    RecentMenu = new QMenu(QStringLiteral("&Zuletzt geöffnet"), FWindow.Window);
    RecentMenu->setObjectName(QStringLiteral("ZuletztGeoeffnet1"));
    menu->insertMenu(first, RecentMenu);
    SaveAction = add(QStringLiteral("&Speichern"), QStringLiteral("Speichern1"),
                     QKeySequence(QStringLiteral("Ctrl+S")));
    SaveAsAction = add(QStringLiteral("Speichern &unter..."), QStringLiteral("Speichernunter1"),
                       QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    menu->insertSeparator(first);
    // Queued like the window's other menu commands: most open a modal box.
    connect(NewAction, &QAction::triggered, this, [this] { Later([this] { New(); }); });
    connect(OpenAction, &QAction::triggered, this, [this] { Later([this] { Open(); }); });
    connect(SaveAction, &QAction::triggered, this, [this] { Later([this] { Save(); }); });
    connect(SaveAsAction, &QAction::triggered, this, [this] { Later([this] { SaveAs(); }); });
    // Another window may have added files since: the list is read afresh.
    connect(menu, &QMenu::aboutToShow, this, [this] { FillRecentMenu(); });
    FillRecentMenu();
}

void DocumentCommands::FillRecentMenu()
{
    // Clearing deletes the actions the menu owns, so the lambdas below hold their path by value
    // rather than refer to the list.
    RecentMenu->clear();
    RecentFiles recent(FSettings);
    const QStringList files = recent.Files();
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        // The number becomes the entry's mnemonic, while an ampersand in the path is doubled so
        // that it is shown instead of marking one: "R&D" is passed as "R&&D". The path is filled
        // in last, so a "%1" within it is not replaced.
        QAction* action = RecentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(
            QDir::toNativeSeparators(path).replace(u'&', QStringLiteral("&&"))));
        connect(action, &QAction::triggered, this,
                [this, path] { Later([this, path] { OpenAsking(path); }); });
    }
    RecentMenu->setEnabled(!files.isEmpty());
}

QString DocumentCommands::DocumentName() const
{
    return FFilePath.isEmpty() ? QStringLiteral("Unbenannt") : QFileInfo(FFilePath).fileName();
}

bool DocumentCommands::HasUnsavedChanges() const { return FWindow.History->Modified(); }

void DocumentCommands::Refresh()
{
    // Qt shows "*" in place of "[*]" while the window is modified. A new
    // document that nothing was done to has the program's caption alone;
    // once closing would ask about it, its name and the mark appear as
    // they do for a file.
    const bool unsaved = HasUnsavedChanges();
    if (FFilePath.isEmpty() && !unsaved) {
        // The mark is taken off before the title without a placeholder is set; in the other branch
        // the title with "[*]" comes first, because Qt warns when a window is marked modified
        // without it.
        FWindow.Window->setWindowModified(false);
        FWindow.Window->setWindowTitle(kProgramTitle);
    } else {
        FWindow.Window->setWindowTitle(DocumentName() + QStringLiteral("[*] – ") + kProgramTitle);
        FWindow.Window->setWindowModified(unsaved);
    }
    emit documentChanged();
}

// Returns whether the caller may go on to replace or close the document. Discarding changes
// nothing by itself: the history stays modified until TakeControls resets it, so cancelling the
// file dialog afterwards loses no work.
bool DocumentCommands::MayDiscardChanges()
{
    if (!HasUnsavedChanges())
        return true;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Plotwerk"),
                    QStringLiteral("Änderungen an „%1“ speichern?").arg(DocumentName()),
                    QMessageBox::NoButton, FWindow.Window);
    QPushButton* save = box.addButton(QStringLiteral("Speichern"), QMessageBox::AcceptRole);
    QPushButton* discard =
        box.addButton(QStringLiteral("Nicht speichern"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    // Escape and the box's close button count as cancelling, never as discarding.
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == discard)
        return true;
    // Save returns false when its file dialog is cancelled, which also stops the caller. An
    // exception from saving passes through, so the caller does not go on then either.
    if (box.clickedButton() == save)
        return Save();
    return false;
}

void DocumentCommands::New()
{
    if (!MayDiscardChanges())
        return;
    // Cleared before TakeDocument, whose Refresh builds the caption from the path; with no path
    // and no changes that is the program's title alone.
    FFilePath.clear();
    TakeDocument(PlotDocument{}, true);
}

void DocumentCommands::Open()
{
    if (!MayDiscardChanges())
        return;
    // Holds a file's path at first: the current document's, or else the first recent file, or
    // nothing if that list is empty. Only its directory goes to the dialog, so "/a/b.plotwerk"
    // starts it in "/a".
    const QString folder =
        FFilePath.isEmpty() ? RecentFiles(FSettings).Files().value(0) : FFilePath;
    const QString path = QFileDialog::getOpenFileName(
        FWindow.Window, QStringLiteral("Öffnen"),
        folder.isEmpty() ? QString() : QFileInfo(folder).path(), kFilter);
    if (!path.isEmpty())
        OpenFile(path);
}

void DocumentCommands::OpenAsking(const QString& path)
{
    if (!MayDiscardChanges())
        return;
    // A file that is gone leaves the recent list, yet OpenFile still runs, so that the user gets
    // the reason from the failed read.
    if (!QFileInfo::exists(path))
        RecentFiles(FSettings).Remove(path);
    OpenFile(path);
}

// Replaces the current document without asking; callers settle unsaved changes first through
// MayDiscardChanges.
void DocumentCommands::OpenFile(const QString& path)
{
    const DocumentRead read = ReadDocumentFile(QFile::encodeName(path).toStdString());
    // Thrown before the path, the recent list or a control is touched, so a refused file leaves
    // the open document as it was.
    if (!read.Document)
        throw std::runtime_error(read.Error);
    // Must precede TakeControls, which refreshes the caption from this path.
    FFilePath = QFileInfo(path).absoluteFilePath();
    RecentFiles(FSettings).Add(FFilePath);
    FWindow.SetControls(*read.Document);
    TakeControls(true);
    if (!read.UnknownKeys.empty()) {
        QStringList keys;
        for (const std::string& key : read.UnknownKeys)
            keys.append(QString::fromStdString(key));
        // Shown for 15 seconds and before the drawing, so a drawing that throws does not suppress
        // it. The arg call with two strings fills both places in one pass, so a "%2" in the file
        // name stays as it is.
        FWindow.Window->statusBar()->showMessage(
            QStringLiteral("Unbekannte Einträge in „%1“ übergangen: %2")
                .arg(DocumentName(), keys.join(QStringLiteral(", "))),
            15000);
    }
    FWindow.Redraw();
}

// True means the document was written, false that the user cancelled the file dialog. A failed
// write leaves by exception.
bool DocumentCommands::Save()
{
    if (FFilePath.isEmpty())
        return SaveAs();
    SaveTo(FFilePath);
    return true;
}

bool DocumentCommands::SaveAs()
{
    QFileDialog dialog(FWindow.Window, QStringLiteral("Speichern unter"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(kFilter);
    // Added by the dialog to a name typed without a suffix: "Kurve" becomes "Kurve.plotwerk".
    dialog.setDefaultSuffix(QStringLiteral("plotwerk"));
    if (FFilePath.isEmpty())
        dialog.selectFile(QStringLiteral("Diagramm.plotwerk"));
    else
        dialog.selectFile(FFilePath);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    SaveTo(dialog.selectedFiles().constFirst());
    return true;
}

void DocumentCommands::SaveTo(const QString& path)
{
    const PlotDocument document = FWindow.Document();
    // Writing comes before any change of state: if it throws, the document keeps its former path
    // and still counts as modified.
    SaveDocumentFile(QFile::encodeName(path).toStdString(), document);
    FFilePath = QFileInfo(path).absoluteFilePath();
    // The path and the saved mark are both set before Refresh, which reads them for the caption.
    FWindow.History->MarkSaved();
    RecentFiles(FSettings).Add(FFilePath);
    Refresh();
}

// Takes over a document that belongs to no file. Without a path the next Save asks for a name, and
// as it is not marked saved, closing asks about it. Unlike TakeDocument, this does not redraw the
// plot.
void DocumentCommands::TakeRecovered(const PlotDocument& document)
{
    FFilePath.clear();
    FWindow.SetControls(document);
    TakeControls(false);
}

// Leaves the path alone, so a caller that changes it must do so beforehand, as New does.
void DocumentCommands::TakeDocument(const PlotDocument& document, bool saved)
{
    FWindow.SetControls(document);
    TakeControls(saved);
    FWindow.Redraw();
}

// Expects the controls and the path to be set already, since both are read here.
void DocumentCommands::TakeControls(bool saved)
{
    // The history starts at what the controls hold, which is what the next
    // save writes; menu and caption follow before the plot is drawn, so
    // that a drawing that fails leaves them right.
    FWindow.History->Reset(FWindow.Document(), saved);
    FUndo.Refresh();
    Refresh();
}

bool DocumentCommands::eventFilter(QObject* watched, QEvent* event)
{
    // Returning false passes an event on to the window's own handling; true ends it here.
    if (watched != FWindow.Window)
        return false;
    switch (event->type()) {
    case QEvent::Close:
        // Ignored first: a save that fails on the way keeps the window.
        event->ignore();
        if (MayDiscardChanges())
            event->accept();
        // The event's accepted flag now decides whether the window closes. The window's own close
        // handler is not reached, as it could accept the event again after a cancel.
        return true;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Qt's drag-enter and drag-move events derive from QDropEvent, so one cast serves both.
        auto* drag = static_cast<QDropEvent*>(event);
        if (DocumentIn(drag->mimeData()).isEmpty())
            return false;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = DocumentIn(drop->mimeData());
        if (path.isEmpty())
            return false;
        drop->acceptProposedAction();
        // Queued, so that the drop is finished before a question box can open. The path is copied,
        // as the dragged data need not outlive this event.
        Later([this, path] { OpenAsking(path); });
        return true;
    }
    default: return false;
    }
}

} // namespace plotwerk
