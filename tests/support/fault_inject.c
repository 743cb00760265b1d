/* A test-only LD_PRELOAD library that makes file calls fail the way a bad
 * disk does, so that the program's handling of write errors can be tested.
 * Configured by the environment, read at every call (a test process may
 * change it between cases):
 *   PLOTWERK_FAULT_CALL   write, fsync (also fdatasync), close or rename
 *                         (also renameat, renameat2); unset: no faults
 *   PLOTWERK_FAULT_DIR    only files inside this folder are affected
 *   PLOTWERK_FAULT_AFTER  that many matching calls succeed first (default 0)
 *   PLOTWERK_FAULT_BYTES  write only: a file takes this many bytes, then
 *                         every write to it fails (the one that crosses the
 *                         mark writes up to it, as a filling disk does)
 *   PLOTWERK_FAULT_ERRNO  ENOSPC (default) or EIO
 * Only regular files count; a changed configuration starts counting anew. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static char gLastConfig[PATH_MAX + 128];
static long gMatchingCalls;

static const char* Setting(const char* name)
{
    const char* value = getenv(name);
    return value ? value : "";
}

/* Whether the configured call is name; resets the count on a new config. */
static int Armed(const char* name)
{
    const char* call = getenv("PLOTWERK_FAULT_CALL");
    if (!call || strcmp(call, name) != 0)
        return 0;
    char config[sizeof gLastConfig];
    if (snprintf(config, sizeof config, "%s|%s|%s|%s|%s", call, Setting("PLOTWERK_FAULT_DIR"),
                 Setting("PLOTWERK_FAULT_AFTER"), Setting("PLOTWERK_FAULT_BYTES"),
                 Setting("PLOTWERK_FAULT_ERRNO")) >= (int)sizeof config)
        return 0;
    if (strcmp(config, gLastConfig) != 0) {
        strcpy(gLastConfig, config);
        gMatchingCalls = 0;
    }
    return 1;
}

static int InFolder(const char* path)
{
    char folder[PATH_MAX];
    const char* dir = getenv("PLOTWERK_FAULT_DIR");
    if (!dir || !*dir || !realpath(dir, folder))
        return 0;
    const size_t n = strlen(folder);
    return strncmp(path, folder, n) == 0 && path[n] == '/';
}

static int RegularFileInFolder(int fd)
{
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return 0;
    char link[64], path[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, sizeof path - 1);
    if (n <= 0)
        return 0;
    path[n] = '\0';
    return InFolder(path);
}

static int PathInFolder(int dirfd, const char* path)
{
    char full[PATH_MAX], resolved[PATH_MAX];
    if (path[0] == '/' || dirfd == AT_FDCWD) {
        if (path[0] == '/') {
            if (snprintf(full, sizeof full, "%s", path) >= (int)sizeof full)
                return 0;
        } else if (!getcwd(resolved, sizeof resolved) ||
                   snprintf(full, sizeof full, "%s/%s", resolved, path) >= (int)sizeof full) {
            return 0;
        }
    } else {
        char link[64];
        snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
        const ssize_t n = readlink(link, resolved, sizeof resolved - 1);
        if (n <= 0)
            return 0;
        resolved[n] = '\0';
        if (snprintf(full, sizeof full, "%s/%s", resolved, path) >= (int)sizeof full)
            return 0;
    }
    return InFolder(full);
}

static int FaultErrno(void)
{
    return strcmp(Setting("PLOTWERK_FAULT_ERRNO"), "EIO") == 0 ? EIO : ENOSPC;
}

/* Counts a matching call; true when it is to fail. */
static int CountedFailure(void) { return ++gMatchingCalls > atol(Setting("PLOTWERK_FAULT_AFTER")); }

/* The next definition of a call (libc's), as a function pointer. */
#define REAL(var, name)                                                                            \
    __typeof__(&name) var;                                                                         \
    do {                                                                                           \
        void* next_ = dlsym(RTLD_NEXT, #name);                                                     \
        memcpy(&var, &next_, sizeof var);                                                          \
    } while (0)

ssize_t write(int fd, const void* data, size_t size)
{
    REAL(real, write);
    if (!Armed("write") || !RegularFileInFolder(fd))
        return real(fd, data, size);
    const char* bytes = getenv("PLOTWERK_FAULT_BYTES");
    if (bytes && *bytes) {
        const off_t limit = atoll(bytes);
        const off_t position = lseek(fd, 0, SEEK_CUR);
        if (position >= limit) {
            errno = FaultErrno();
            return -1;
        }
        if (position >= 0 && position + (off_t)size > limit)
            size = (size_t)(limit - position);
        return real(fd, data, size);
    }
    if (CountedFailure()) {
        errno = FaultErrno();
        return -1;
    }
    return real(fd, data, size);
}

static int SyncFault(int fd)
{
    return Armed("fsync") && RegularFileInFolder(fd) && CountedFailure();
}

int fsync(int fd)
{
    if (SyncFault(fd)) {
        errno = FaultErrno();
        return -1;
    }
    REAL(real, fsync);
    return real(fd);
}

int fdatasync(int fd)
{
    if (SyncFault(fd)) {
        errno = FaultErrno();
        return -1;
    }
    REAL(real, fdatasync);
    return real(fd);
}

int close(int fd)
{
    /* The descriptor is gone either way, as the kernel does it. */
    const int fail = Armed("close") && RegularFileInFolder(fd) && CountedFailure();
    REAL(real, close);
    const int result = real(fd);
    if (fail) {
        errno = FaultErrno();
        return -1;
    }
    return result;
}

static int RenameFault(int dirfd, const char* to)
{
    return Armed("rename") && PathInFolder(dirfd, to) && CountedFailure();
}

int rename(const char* from, const char* to)
{
    if (RenameFault(AT_FDCWD, to)) {
        errno = FaultErrno();
        return -1;
    }
    REAL(real, rename);
    return real(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to)
{
    if (RenameFault(toDir, to)) {
        errno = FaultErrno();
        return -1;
    }
    REAL(real, renameat);
    return real(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags)
{
    if (RenameFault(toDir, to)) {
        errno = FaultErrno();
        return -1;
    }
    REAL(real, renameat2);
    return real(fromDir, from, toDir, to, flags);
}
