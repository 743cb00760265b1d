// The failures of evaluating a formula and of mapping plot coordinates.
// Every one derives from EMathError, so a caller that treats any failed
// evaluation alike (the renderer, per point) catches that one class.
#pragma once

#include <stdexcept>
#include <string>

namespace plotwerk {

class EMathError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("Invalid floating point operation") { }
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("Floating point division by zero") { }
};

class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("Floating point overflow") { }
};

// A number literal that does not convert to an extended value.
class EConvertError : public EMathError {
public:
    explicit EConvertError(const std::string& literal)
        : EMathError("'" + literal + "' is not a valid floating point value")
    { }
};

} // namespace plotwerk
