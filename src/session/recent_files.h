// The files opened or saved last, newest first, kept in the user's settings
// so that every window and the next start offer the same list.
#pragma once

#include <QSettings>
#include <QStringList>

namespace plotwerk {

class RecentFiles {
public:
    static constexpr int kMaxFiles = 8;

    explicit RecentFiles(QSettings& settings) : FSettings(settings) { }

    QStringList Files() const;
    // Puts the file at the top (once, by its absolute path), dropping the
    // oldest beyond kMaxFiles.
    void Add(const QString& path);
    void Remove(const QString& path);

private:
    void Store(const QStringList& files);

    QSettings& FSettings;
};

} // namespace plotwerk
