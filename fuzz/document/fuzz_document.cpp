// Fuzz target of the plot document reader: the bytes are a file's text.
// Every run ends in either a document and no message, or a message and no
// document (with no unknown keys); a document read is written again and
// must read back as the same document, with the same text once more.
#include "document/document_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace plotwerk;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const DocumentRead read = ReadDocumentText(text, "fuzz.plotwerk");
    if (read.Document.has_value() == !read.Error.empty()) {
        std::fprintf(stderr, "document and message: %d, %s\n", int(read.Document.has_value()),
                     read.Error.c_str());
        std::abort();
    }
    if (!read.Document) {
        if (!read.UnknownKeys.empty())
            std::abort();
        return 0;
    }
    const std::string written = DocumentText(*read.Document);
    const DocumentRead again = ReadDocumentText(written, "again.plotwerk");
    if (!again.Document || !(*again.Document == *read.Document) || !again.UnknownKeys.empty() ||
        DocumentText(*again.Document) != written) {
        std::fprintf(stderr, "no round trip: %s\n%s\n", again.Error.c_str(), written.c_str());
        std::abort();
    }
    return 0;
}
