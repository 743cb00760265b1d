// Plot documents on disk: read with the size checked first, written whole.
#include "document/document_file.h"

#include "file/file_write_error.h"
#include "file/system_error.h"
#include "file/whole_file_core.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace plotwerk {

namespace {

DocumentRead Failed(const std::string& path, const std::string& cause)
{
    DocumentRead read;
    read.Error = "Die Datei \u201E" + path + "\u201C kann nicht geöffnet werden: " + cause;
    return read;
}

class Descriptor {
public:
    explicit Descriptor(int fd) : FFd(fd) { }
    ~Descriptor()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return FFd; }

private:
    int FFd;
};

} // namespace

DocumentRead ReadDocumentFile(const std::string& path)
{
    // Without blocking, so that a pipe with no writer reads as empty rather
    // than holding the program.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.Get() < 0)
        return Failed(path, SystemErrorText(errno));
    struct stat status { };
    if (::fstat(file.Get(), &status) != 0)
        return Failed(path, SystemErrorText(errno));
    if (S_ISDIR(status.st_mode))
        return Failed(path, SystemErrorText(EISDIR));
    const std::string tooLarge = "sie ist größer als 1 MiB und damit kein Plotwerk-Dokument";
    if (S_ISREG(status.st_mode) && std::size_t(status.st_size) > kLargestDocumentBytes)
        return Failed(path, tooLarge);
    // Devices and pipes tell no size: at most one byte more than the limit
    // is read to see whether they hold more.
    std::string text;
    char buffer[65536];
    while (text.size() <= kLargestDocumentBytes) {
        const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        if (got < 0)
            return Failed(path, SystemErrorText(errno));
        if (got == 0)
            break;
        text.append(buffer, std::size_t(got));
    }
    if (text.size() > kLargestDocumentBytes)
        return Failed(path, tooLarge);
    return ReadDocumentText(text, path);
}

void SaveDocumentFile(const std::string& path, const PlotDocument& document)
{
    const std::string text = DocumentText(document);
    try {
        WriteWholeFile(path, text.data(), text.size());
    } catch (const std::system_error& e) {
        throw FileWriteFailure(path, e.code().value());
    }
}

} // namespace plotwerk
