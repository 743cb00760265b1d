// The recovery files of running and ended windows in the user's state
// folder. Each running program holds one file of its own under a lock, so
// that two windows never share a file and a running window's file is never
// offered; a file whose lock is free at a start was left by a program that
// ended without cleaning up (a crash, a kill, a logout) and is offered.
#pragma once

#include "document/plot_document.h"

#include <QLockFile>
#include <QString>

#include <memory>
#include <optional>

namespace plotwerk {

// $XDG_STATE_HOME/plotwerk, or ~/.local/state/plotwerk without it.
QString DefaultRecoveryFolder();

// The message for a left-over file that could not be restored: why, and
// where the file stays.
QString KeptRecoveryMessage(const QString& error, const QString& file);

class RecoveryFiles {
public:
    explicit RecoveryFiles(QString folder);
    ~RecoveryFiles();
    RecoveryFiles(const RecoveryFiles&) = delete;
    RecoveryFiles& operator=(const RecoveryFiles&) = delete;

    // This program's file; its lock is held from construction on.
    QString OwnFile() const { return FOwnFile; }
    // Writes the document whole to the own file (throws with the German
    // reason), or removes the file.
    void Write(const PlotDocument& document);
    void Remove();

    // The newest file left by a program that is no longer running, locked
    // for this program until it is discarded; nothing when there is none.
    std::optional<QString> TakeLeftOver();
    // Removes the file TakeLeftOver returned, once its plot is back in the
    // window or the user declined it.
    void DiscardTaken();
    // Leaves the file TakeLeftOver returned where it is and frees its lock,
    // so that the next start offers it again: a file this program refuses
    // may be read by a newer one, or mended by hand.
    void KeepTaken();

private:
    void SweepOrphanLocks() const;

    QString FFolder;
    QString FOwnFile;
    std::unique_ptr<QLockFile> FOwnLock;
    QString FTakenFile;
    std::unique_ptr<QLockFile> FTakenLock;
};

} // namespace plotwerk
