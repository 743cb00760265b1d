// Reporting a failure of SaveDib to the user (or to the installed handler).
#pragma once

#include "grafikrw2/grafikrw2.h"

#include <cstdint>
#include <string>

namespace grafikrw2 {

void ReportError(std::uintptr_t window, const std::string& message);

} // namespace grafikrw2
