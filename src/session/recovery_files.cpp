// Recovery files are "recovery-<pid>-<time>.plotwerk", each beside the
// lock file "<name>.lock" its program holds while it runs.
#include "session/recovery_files.h"

#include "document/document_file.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <stdexcept>

namespace plotwerk {

namespace {

// Both the own name and the search patterns are built from this; with another prefix, files left
// by earlier runs would no longer be found.
const QString kPrefix = QStringLiteral("recovery-");

// SweepOrphanLocks cuts these five characters off again and spells the suffix in its pattern, so
// all three must change together.
QString LockOf(const QString& file) { return file + QStringLiteral(".lock"); }

// Returns the held lock, or null when it cannot be had. Dropping the pointer releases the lock.
std::unique_ptr<QLockFile> TryLock(const QString& file)
{
    auto lock = std::make_unique<QLockFile>(LockOf(file));
    // Never stale by age: a window may run for days. A lock whose program
    // is gone is taken over at once all the same.
    lock->setStaleLockTime(0);
    // Zero means no waiting: a lock held by a running window is refused at once.
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

} // namespace

QString DefaultRecoveryFolder()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative path would depend on the working directory, so it counts as unset.
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QStandardPaths::writableLocation(QStandardPaths::HomeLocation) +
                QStringLiteral("/.local/state");
    return state + QStringLiteral("/plotwerk");
}

RecoveryFiles::RecoveryFiles(QString folder) : FFolder(std::move(folder))
{
    QDir().mkpath(FFolder);
    const QString stem =
        QDir(FFolder).filePath(kPrefix + QStringLiteral("%1-%2")
                                             .arg(QCoreApplication::applicationPid())
                                             .arg(QDateTime::currentMSecsSinceEpoch()));
    // Tries the plain stem, then -1 to -99. If no lock is won, FOwnLock stays null, which Write
    // reports and Remove respects.
    for (int n = 0; !FOwnLock && n < 100; ++n) {
        FOwnFile = stem + (n ? QStringLiteral("-%1").arg(n) : QString()) +
                   QString::fromLatin1(kDocumentExtension);
        // An existing file of that name may be someone's left-over, so it is not claimed.
        if (!QFile::exists(FOwnFile))
            FOwnLock = TryLock(FOwnFile);
    }
    // Comes after the own name is settled, because the sweep skips it.
    SweepOrphanLocks();
}

// Releases the locks but deletes no recovery file: one not removed before is offered at a later
// start.
RecoveryFiles::~RecoveryFiles() = default;

void RecoveryFiles::SweepOrphanLocks() const
{
    // A program killed before its first change leaves a lock and no file.
    const QString pattern = kPrefix + QStringLiteral("*") +
                            QString::fromLatin1(kDocumentExtension) + QStringLiteral(".lock");
    for (const QFileInfo& lock : QDir(FFolder).entryInfoList({pattern}, QDir::Files)) {
        // From "recovery-7-9.plotwerk.lock" to "recovery-7-9.plotwerk".
        const QString file = lock.absoluteFilePath().chopped(5);
        if (file != FOwnFile && !QFile::exists(file))
            TryLock(file); // taken over and released at once, which removes it
    }
}

void RecoveryFiles::Write(const PlotDocument& document)
{
    if (!FOwnLock)
        throw std::runtime_error(
            QStringLiteral("Der Ordner für die Wiederherstellung „%1“ ist nicht beschreibbar")
                .arg(QDir::toNativeSeparators(FFolder))
                .toStdString());
    SaveDocumentFile(FOwnFile.toStdString(), document);
}

void RecoveryFiles::Remove()
{
    // Without the lock the name may belong to another program. The lock itself stays held for the
    // next Write.
    if (FOwnLock)
        QFile::remove(FOwnFile);
}

std::optional<QString> RecoveryFiles::TakeLeftOver()
{
    const QString pattern = kPrefix + QStringLiteral("*") + QString::fromLatin1(kDocumentExtension);
    // Sorted newest first; the pattern ends in the extension, so lock files do not match.
    const QFileInfoList files = QDir(FFolder).entryInfoList({pattern}, QDir::Files, QDir::Time);
    for (const QFileInfo& file : files) {
        const QString path = file.absoluteFilePath();
        if (path == FOwnFile || path == FTakenFile)
            continue;
        if (auto lock = TryLock(path)) {
            FTakenFile = path;
            // Replacing an earlier taken lock frees it, while its file stays on disk.
            FTakenLock = std::move(lock);
            return path;
        }
    }
    return std::nullopt;
}

QString KeptRecoveryMessage(const QString& error, const QString& file)
{
    QString message = error;
    // "Defekt" becomes "Defekt. Die Sicherung …"; an empty error leaves only the second sentence.
    if (!message.isEmpty() && !message.endsWith(u'.'))
        message += u'.';
    if (!message.isEmpty())
        message += u' ';
    return message + QStringLiteral("Die Sicherung bleibt unter „%1“ erhalten.")
                         .arg(QDir::toNativeSeparators(file));
}

void RecoveryFiles::DiscardTaken()
{
    if (FTakenFile.isEmpty())
        return;
    // Deleted while still locked, so no other start can take the file in between.
    QFile::remove(FTakenFile);
    FTakenLock.reset();
    FTakenFile.clear();
}

void RecoveryFiles::KeepTaken()
{
    FTakenLock.reset();
    // Once forgotten, the file can also be returned again by TakeLeftOver in this same program.
    FTakenFile.clear();
}

} // namespace plotwerk
