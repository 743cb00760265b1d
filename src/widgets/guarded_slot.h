// A handler as a slot of the toolkit: an error it raises goes to a report
// (the program's error box) instead of unwinding through the toolkit's
// code, which is not built for exceptions.
#pragma once

#include <exception>
#include <functional>
#include <utility>

namespace plotwerk {

// Where an error caught at the edge of the toolkit goes.
using ErrorReport = std::function<void(std::exception_ptr)>;

// handler() run at once; an error it raises goes to report.
template <class Handler>
void RunGuarded(const ErrorReport& report, Handler&& handler)
{
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        report(std::current_exception());
    }
}

// handler as a slot to connect: each call runs it guarded.
template <class Handler>
auto Guarded(ErrorReport report, Handler handler)
{
    return
        [report = std::move(report), handler = std::move(handler)] { RunGuarded(report, handler); };
}

} // namespace plotwerk
