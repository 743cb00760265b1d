// The whole command once the toolkit is up: read the command line, check,
// draw, encode and write. Everything it reports goes to standard error as
// one line; the result is the exit status.
#pragma once

#include <string>
#include <vector>

namespace plotwerk {

// args without the program's name; localeSeparator is the locale's decimal
// separator. Returns 0, kExitFailure or kExitUsage.
int RunRenderCommand(const std::vector<std::string>& args, char localeSeparator);

} // namespace plotwerk
