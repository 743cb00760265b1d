// The whole command: read the command line, start the toolkit, check, draw,
// encode and write. Everything it reports goes to standard error as
// one line; the result is the exit status.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace plotwerk {

// args without the program's name; separator is the decimal separator of
// numbers and formulas without --decimal-comma ('.': never the locale's,
// so that a script reads the same everywhere). startToolkit is called only when there is something
// to draw:
// --help, --version and usage errors answer without the graphics layer.
// Returns 0, kExitFailure or kExitUsage.
int RunRenderCommand(const std::vector<std::string>& args, char separator,
                     const std::function<void()>& startToolkit);

} // namespace plotwerk
