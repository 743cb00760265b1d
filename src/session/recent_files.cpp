// The recent-files list as one string list under one key of the settings.
#include "session/recent_files.h"

#include <QFileInfo>

namespace plotwerk {

namespace {

const QString kKey = QStringLiteral("Dokumente/ZuletztGeoeffnet");

QString Absolute(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

} // namespace

QStringList RecentFiles::Files() const
{
    // Another window may have changed the list since this one read it.
    FSettings.sync();
    QStringList files = FSettings.value(kKey).toStringList();
    files.removeAll(QString());
    files.removeDuplicates();
    return files.mid(0, kMaxFiles);
}

void RecentFiles::Add(const QString& path)
{
    QStringList files = Files();
    files.removeAll(Absolute(path));
    files.prepend(Absolute(path));
    Store(files.mid(0, kMaxFiles));
}

void RecentFiles::Remove(const QString& path)
{
    QStringList files = Files();
    files.removeAll(Absolute(path));
    Store(files);
}

void RecentFiles::Store(const QStringList& files)
{
    FSettings.setValue(kKey, files);
    FSettings.sync();
}

} // namespace plotwerk
