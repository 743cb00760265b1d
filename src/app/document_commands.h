// The documents of the menu "Datei": "Neu", "Öffnen...", "Zuletzt geöffnet",
// "Speichern" and "Speichern unter...", the caption with the document's name
// and the mark for unsaved changes, the question before unsaved changes are
// lost (a new or other document, closing the window), and .plotwerk files
// dropped on the window.
#pragma once

#include "document/plot_document.h"

#include <QObject>
#include <QSettings>
#include <QString>

class QAction;
class QMenu;

namespace plotwerk {

class TMainForm;

class DocumentCommands : public QObject {
    Q_OBJECT
public:
    explicit DocumentCommands(TMainForm& form);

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
    // Shows a recovered plot: no file, and all of it unsaved.
    void ShowRecovered(const PlotDocument& document);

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
    void AddMenuItems();
    void FillRecentMenu();
    void Refresh();
    QString DocumentName() const;

    TMainForm& FForm;
    QString FFilePath;
    QSettings FSettings;
};

} // namespace plotwerk
