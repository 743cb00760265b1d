// The error of the printer layer: no printer, a printer that cannot be
// opened, or a job that could not be completed. Its text goes unchanged into
// the application's error box.
#pragma once

#include <stdexcept>

namespace plotwerk {

class EPrinterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace plotwerk
