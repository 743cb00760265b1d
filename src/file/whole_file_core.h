// Writing a finished file whole, in plain C++: either every byte is on the
// disk under the file's name, or the file is exactly as it was. The image-file
// library, which has no Qt in its interface, uses this core directly; the
// rest of the program goes through whole_file.h.
#pragma once

#include <cstddef>
#include <string>

namespace plotwerk {

// Writes size bytes to path. A regular file (or a new one) is replaced by a
// temporary sibling that was written, synced and closed without error; the
// temporary is removed on any failure. A device or pipe, which cannot take a
// file's place, is written straight through and never replaced. A symbolic
// link keeps pointing where it did: its target is replaced. Throws
// std::system_error with the errno of the call that failed.
void WriteWholeFile(const std::string& path, const void* data, std::size_t size);

// Writes size bytes to an open descriptor, retrying short writes; a regular
// file behind it is synced as well. Throws std::system_error.
void WriteAllToDescriptor(int fd, const void* data, std::size_t size);

// Throws std::system_error when WriteWholeFile would surely fail to create
// the file (a folder by that name, a folder that does not exist or refuses
// writing), so that a long job can stop before its work is done.
void ProbeWholeFile(const std::string& path);

} // namespace plotwerk
