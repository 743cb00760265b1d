// The recent-files list: newest first, each file once by its absolute path,
// at most eight, and kept in the settings for the next start.
#include "session/recent_files.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace plotwerk;

class TstRecentFiles : public QObject {
    Q_OBJECT
private slots:
    void newestFirstEachOnce();
    void keepsTheLastEight();
    void removeAndPersist();

private:
    QTemporaryDir FDir;
    QString Settings() const { return FDir.filePath("plotwerk.conf"); }
};

void TstRecentFiles::newestFirstEachOnce()
{
    QSettings settings(FDir.filePath("first.conf"), QSettings::IniFormat);
    RecentFiles recent(settings);
    QVERIFY(recent.Files().isEmpty());
    recent.Add("/a/eins.plotwerk");
    recent.Add("/a/zwei.plotwerk");
    recent.Add("/a/eins.plotwerk");
    QCOMPARE(recent.Files(), QStringList({"/a/eins.plotwerk", "/a/zwei.plotwerk"}));
    // A relative path is the same file as its absolute one.
    const QString cwd = QDir::currentPath();
    recent.Add("drei.plotwerk");
    recent.Add(cwd + "/drei.plotwerk");
    QCOMPARE(recent.Files(),
             QStringList({cwd + "/drei.plotwerk", "/a/eins.plotwerk", "/a/zwei.plotwerk"}));
}

void TstRecentFiles::keepsTheLastEight()
{
    QSettings settings(FDir.filePath("eight.conf"), QSettings::IniFormat);
    RecentFiles recent(settings);
    for (int i = 1; i <= 10; ++i)
        recent.Add(QString("/d/%1.plotwerk").arg(i));
    const QStringList files = recent.Files();
    QCOMPARE(files.size(), RecentFiles::kMaxFiles);
    QCOMPARE(files.first(), QString("/d/10.plotwerk"));
    QCOMPARE(files.last(), QString("/d/3.plotwerk"));
}

void TstRecentFiles::removeAndPersist()
{
    {
        QSettings settings(Settings(), QSettings::IniFormat);
        RecentFiles recent(settings);
        recent.Add("/p/a.plotwerk");
        recent.Add("/p/b.plotwerk");
        recent.Add("/p/c.plotwerk");
        recent.Remove("/p/b.plotwerk");
        recent.Remove("/p/nie.plotwerk");
    }
    // Another window, or the next start, reads the same list.
    QSettings settings(Settings(), QSettings::IniFormat);
    QCOMPARE(RecentFiles(settings).Files(), QStringList({"/p/c.plotwerk", "/p/a.plotwerk"}));
}

QTEST_GUILESS_MAIN(TstRecentFiles)
#include "tst_recent_files.moc"
