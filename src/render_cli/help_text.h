// The texts of --help and --version.
#pragma once

#include <string>

namespace plotwerk {

// German usage text; numbers in it are written with the separator in force.
std::string UsageText(char separator);

// "plotwerk-render <project version>".
std::string VersionText();

} // namespace plotwerk
