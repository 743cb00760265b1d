// Sign classes and the work budget of the search for special points.
#include "analysis/probe.h"

namespace plotwerk::analysis {

Value Classified(bool defined, Extended v)
{
    if (!defined || isnan(v))
        return {Sign::Undefined, 0};
    return {v < 0 ? Sign::Negative : v > 0 ? Sign::Positive : Sign::Zero, v};
}

Budget::Budget(std::int64_t units, std::chrono::milliseconds time)
    : FLeft(units), FDeadline(Clock::now() + time), FShareEnd(FDeadline)
{ }

void Budget::Share(double share)
{
    const auto now = Clock::now();
    FReserve = FLeft - static_cast<std::int64_t>(static_cast<double>(FLeft) * share);
    FShareEnd = now + std::chrono::duration_cast<Clock::duration>((FDeadline - now) * share);
    FShareOut = now >= FShareEnd;
}

void Budget::Charge(std::int64_t units)
{
    FLeft -= units;
    FSinceClock += units;
    if (FLeft <= 0)
        FOut = true;
    // The clock is read now and then only: it costs more than a small
    // formula.
    if (FSinceClock >= 256) {
        FSinceClock = 0;
        const auto now = Clock::now();
        FOut = FOut || now >= FDeadline;
        FShareOut = now >= FShareEnd;
    }
}

} // namespace plotwerk::analysis
