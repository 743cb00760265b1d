// The German message of a file that could not be written.
#include "file/file_write_error.h"

#include "file/system_error.h"

namespace plotwerk {

EFileWriteError FileWriteFailure(const std::string& path, int error)
{
    return EFileWriteError("Die Datei \u201E" + path +
                           "\u201C konnte nicht geschrieben werden: " + SystemErrorText(error));
}

} // namespace plotwerk
