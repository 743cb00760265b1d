// The documents of the menu "Datei": "Neu", "Öffnen...", "Zuletzt geöffnet",
// "Speichern" and "Speichern unter...", the caption with the document's name
// and the mark for unsaved changes, the question before unsaved changes are
// lost (a new or other document, closing the window), and .plotwerk files
// dropped on the window.
#pragma once

#include "document/plot_document.h"
#include "document_window/document_window.h"

#include <QObject>
#include <QSettings>
#include <QString>

#include <functional>

class QAction;
class QMenu;

namespace plotwerk {

class UndoWiring;

class DocumentCommands : public QObject {
    Q_OBJECT
public:
    // Adds the commands to the window's menu "Datei" and watches the window
    // for closing and drops; owned by the window.
    DocumentCommands(const DocumentWindow& window, UndoWiring& undo);

    // The window served, as it was handed over.
    const DocumentWindow& Window() const { return FWindow; }

    QAction* NewAction = nullptr;
    QAction* OpenAction = nullptr;
    QMenu* RecentMenu = nullptr;
    QAction* SaveAction = nullptr;
    QAction* SaveAsAction = nullptr;

    // The file the document was opened from or saved to; empty for none.
    QString FilePath() const { return FFilePath; }

    // The commands as the menu runs them; each asks first about unsaved
    // changes where they would be lost. The bool ones return false when
    // the user cancelled.
    void New();
    void Open();
    // A file of "Zuletzt geöffnet" or dropped on the window; one that is
    // gone leaves the recent list.
    void OpenAsking(const QString& path);
    bool Save();
    bool SaveAs();
    // Opens the file without asking. A refused file changes nothing of
    // the plot and throws its German message; unknown keys of a file
    // taken are named in the status bar.
    void OpenFile(const QString& path);
    // Writes the document whole to path (throws with the German reason,
    // keeping the old file) and makes it the document's file.
    void SaveTo(const QString& path);
    // Takes a recovered plot into the controls and the history: no file,
    // and all of it unsaved. It is not drawn yet (Window().Redraw()), so
    // that a plot that cannot be drawn is held by the window all the same.
    void TakeRecovered(const PlotDocument& document);

    // Whether closing or another document would lose changes: the one rule
    // for both the question and the caption's mark.
    bool HasUnsavedChanges() const;
    // "Änderungen an „name“ speichern?" when there are unsaved changes;
    // true when the document may go (saved, or the user chose not to).
    bool MayDiscardChanges();

signals:
    // The document, or whether it has unsaved changes, changed.
    void documentChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A new, opened or recovered document: the controls set, the history
    // started afresh, then the plot drawn.
    void TakeDocument(const PlotDocument& document, bool saved);
    void TakeControls(bool saved);
    // Runs command once the menu or the drop that asked for it has
    // returned; an error goes to the error box like every handler's.
    void Later(std::function<void()> command);
    void AddMenuItems();
    void FillRecentMenu();
    void Refresh();
    QString DocumentName() const;

    DocumentWindow FWindow;
    UndoWiring& FUndo;
    QString FFilePath;
    QSettings FSettings; // the user's, where the application's identity says
};

} // namespace plotwerk
