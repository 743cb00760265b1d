// The failure of the whole-file writer as the program reports it: one
// German message that names the file and the cause. Plain C++, so that the
// document files and the image-file library use it without Qt.
#pragma once

#include <stdexcept>
#include <string>

namespace plotwerk {

// A file (or standard output) that could not be written; the message names
// it and the cause, in German, ready for the error box or standard error.
class EFileWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The failure for path (UTF-8) that could not be written for the errno
// value error.
EFileWriteError FileWriteFailure(const std::string& path, int error);

} // namespace plotwerk
