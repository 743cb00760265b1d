// The two kinds of error plotwerk-render reports: a call it does not
// understand (exit status 2) and a plot or file it cannot make (status 1).
// Both carry the one-line German message, which names the argument.
#pragma once

#include <stdexcept>
#include <string>

namespace plotwerk {

inline constexpr int kExitUsage = 2;
inline constexpr int kExitFailure = 1;

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RenderFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// „text“, as every message quotes what the user gave.
inline std::string Quoted(const std::string& text)
{
    return "\xE2\x80\x9E" + text + "\xE2\x80\x9C";
}

} // namespace plotwerk
