// Replacing a file through a temporary sibling: the old contents survive a
// missing folder, missing permissions and a full disk.
#include "grafikrw2/replace_file.h"

#include "output/system_error.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace grafikrw2 {
namespace {

[[noreturn]] void Fail(int error) { throw EncodeError(plotwerk::SystemErrorText(error)); }

void WriteAll(int fd, const Bytes& data) {
    const std::uint8_t* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(errno);
        }
        p += n;
        left -= std::size_t(n);
    }
}

void WriteInPlace(const std::string& path, const Bytes& data) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) Fail(errno);
    try {
        WriteAll(fd, data);
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0) Fail(errno);
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

void WriteReplacing(const std::string& requested, const Bytes& data) {
    std::string path = requested;
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        // Replace what the link points to, not the link itself.
        if (char* target = ::realpath(path.c_str(), nullptr)) {
            path = target;
            std::free(target);
        }
    }
    const bool exists = ::stat(path.c_str(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode)) Fail(EISDIR);
    if (exists && !S_ISREG(info.st_mode)) return WriteInPlace(path, data);

    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    // No fsync before the rename: ext4 and its kind commit the data of a
    // file renamed over another before the rename itself, and a sync per
    // save would cost more than the encoding.
    std::string temp = folder + "." + base + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) Fail(errno);
    try {
        if (::fchmod(fd, exists ? (info.st_mode & 07777) : NewFileMode()) != 0) Fail(errno);
        WriteAll(fd, data);
    } catch (...) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        Fail(error);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        Fail(error);
    }
}

}  // namespace grafikrw2
