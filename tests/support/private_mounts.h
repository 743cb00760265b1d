// File systems of a test's own, so that failure tests run as root as well:
// root writes into any folder whatever its permissions, but not into a
// read-only mount, and not beyond a full one. As root the test process
// enters a mount namespace of its own before main() (while it still has one
// thread), so what it mounts is seen by it and its children only and
// vanishes with it.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plotwerk::test {

inline bool EnterPrivateMounts()
{
    return ::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0 &&
           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Whether this process mounts in a namespace of its own.
inline const bool kPrivateMounts = EnterPrivateMounts();

// A folder nobody can write into while the object lives: a read-only bind
// mount over itself in the private namespace, or else (a user whom
// permissions stop) its permissions.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder) : FPath(QFile::encodeName(folder))
    {
        if (kPrivateMounts) {
            FMounted =
                ::mount(FPath.constData(), FPath.constData(), nullptr, MS_BIND, nullptr) == 0;
            if (FMounted)
                ::mount(nullptr, FPath.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY,
                        nullptr);
        } else {
            ::chmod(FPath.constData(), 0555);
        }
    }
    ~ReadOnlyFolder()
    {
        if (FMounted)
            ::umount2(FPath.constData(), MNT_DETACH);
        else
            ::chmod(FPath.constData(), 0755);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // False when this user writes into the folder all the same.
    bool Holds() const { return ::access(FPath.constData(), W_OK) != 0; }

private:
    QByteArray FPath;
    bool FMounted = false;
};

} // namespace plotwerk::test
