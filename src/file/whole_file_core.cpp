// The whole-file writer's core. The data is synced
// before the rename: on a disk that allocates late or fails, the error shows
// only there, and a rename before it could put a damaged file in the old
// one's place.
#include "file/whole_file_core.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace plotwerk {

namespace {

[[noreturn]] void Fail(int error) { throw std::system_error(error, std::generic_category()); }

// The file whose contents are meant: a link is followed, so that the link
// stays and its target gets the new contents.
std::string ResolvedPath(const std::string& path)
{
    struct stat info { };
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char* target = ::realpath(path.c_str(), nullptr);
    if (!target)
        return path;
    std::string resolved = target;
    std::free(target);
    return resolved;
}

// The path of a temporary file beside path, as a mkstemp template.
std::string SiblingTemplate(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    return folder + "." + base + ".XXXXXX";
}

void WriteAll(int fd, const void* data, std::size_t size)
{
    const char* p = static_cast<const char*>(data);
    std::size_t left = size;
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Fail(errno);
        }
        p += n;
        left -= std::size_t(n);
    }
}

void Sync(int fd)
{
    while (::fsync(fd) != 0) {
        if (errno != EINTR)
            Fail(errno);
    }
}

mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A device or pipe gets the bytes as they are; there is nothing to sync
// and nothing to rename. A named pipe nobody reads is an error (ENXIO),
// not a wait without end.
void WriteInPlace(const std::string& path, const void* data, std::size_t size)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        Fail(errno);
    try {
        if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
            Fail(errno);
        WriteAll(fd, data, size);
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0)
        Fail(errno);
}

// Removes the temporary file unless it was renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& target) : FPath(SiblingTemplate(target))
    {
        FFd = ::mkostemp(FPath.data(), O_CLOEXEC);
        if (FFd < 0)
            Fail(errno);
    }
    ~TemporaryFile()
    {
        if (FFd >= 0)
            ::close(FFd);
        if (!FPath.empty())
            ::unlink(FPath.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int Fd() const { return FFd; }
    void Close()
    {
        const int fd = FFd;
        FFd = -1;
        if (::close(fd) != 0)
            Fail(errno);
    }
    void RenameTo(const std::string& target)
    {
        if (::rename(FPath.c_str(), target.c_str()) != 0)
            Fail(errno);
        FPath.clear();
    }

private:
    std::string FPath;
    int FFd = -1;
};

} // namespace

void WriteWholeFile(const std::string& requested, const void* data, std::size_t size)
{
    const std::string path = ResolvedPath(requested);
    struct stat info { };
    const bool exists = ::stat(path.c_str(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode))
        Fail(EISDIR);
    if (exists && !S_ISREG(info.st_mode))
        return WriteInPlace(path, data, size);

    TemporaryFile temporary(path);
    if (::fchmod(temporary.Fd(), exists ? (info.st_mode & 07777) : NewFileMode()) != 0)
        Fail(errno);
    WriteAll(temporary.Fd(), data, size);
    Sync(temporary.Fd());
    temporary.Close();
    temporary.RenameTo(path);
}

void WriteAllToDescriptor(int fd, const void* data, std::size_t size)
{
    WriteAll(fd, data, size);
    struct stat info { };
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
        Sync(fd);
}

void ProbeWholeFile(const std::string& requested)
{
    const std::string path = ResolvedPath(requested);
    struct stat info { };
    const bool exists = ::stat(path.c_str(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode))
        Fail(EISDIR);
    if (exists && !S_ISREG(info.st_mode)) {
        if (::access(path.c_str(), W_OK) != 0)
            Fail(errno);
        return;
    }
    // Creating the temporary is the very step the write needs first.
    TemporaryFile probe(path);
}

} // namespace plotwerk
