// The failures of evaluating a formula and of mapping plot coordinates.
// Every one derives from EMathError, so a caller that treats any failed
// evaluation alike (the renderer, per point) catches that one class. Their
// texts reach the user (the window's error box, plotwerk-render's
// messages), so they are German.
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
    EInvalidOp() : EMathError("Ungültige Gleitkommaoperation") { }
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("Gleitkomma-Division durch null") { }
};

class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("Gleitkomma-Überlauf") { }
};

// A number literal that does not convert to an extended value.
class EConvertError : public EMathError {
public:
    explicit EConvertError(const std::string& literal)
        : EMathError("\u201E" + literal + "\u201C ist kein gültiger Gleitkommawert")
    { }
};

} // namespace plotwerk
