// Writing a finished file without risking the one it replaces.
#pragma once

#include "grafikrw2/dib_image.h"

#include <string>

namespace grafikrw2 {

// Writes data to path. A regular file (or none) is replaced by writing a
// temporary file beside it and renaming it over the old
// one, so a failure leaves the old file as it was. A device or pipe cannot be
// renamed over and is written in place. Throws EncodeError with the reason.
void WriteReplacing(const std::string& path, const Bytes& data);

}  // namespace grafikrw2
