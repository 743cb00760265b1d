// Why an output could not be made in memory. The message is German and names
// no front end's argument: the window shows it as it stands, plotwerk-render
// prefixes the option it concerns.
#pragma once

#include <stdexcept>

namespace plotwerk {

class EOutputFailure : public std::runtime_error {
public:
    // Size: the image or page of the requested size cannot be made;
    // Drawing: the surface would not start a drawing.
    enum class TCause { Size, Drawing };

    EOutputFailure(TCause cause, const std::string& message)
        : std::runtime_error(message), Cause(cause)
    { }

    TCause Cause;
};

} // namespace plotwerk
