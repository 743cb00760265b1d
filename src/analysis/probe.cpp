// Sign classes and the work budget of the search for special points.
#include "analysis/probe.h"

#include <time.h>

namespace plotwerk::analysis {

Value Classified(bool defined, Extended v)
{
    if (!defined || isnan(v))
        return {Sign::Undefined, 0};
    return {v < 0 ? Sign::Negative : v > 0 ? Sign::Positive : Sign::Zero, v};
}

Budget::Clock::time_point Budget::Clock::now()
{
#if defined(CLOCK_THREAD_CPUTIME_ID)
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) == 0)
        return time_point(std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec));
#endif
    return time_point(
        std::chrono::duration_cast<duration>(std::chrono::steady_clock::now().time_since_epoch()));
}

namespace {

// The clock is a safety net for formulas whose evaluation the work count
// underrates; the count decides everywhere else, so that the points do not
// depend on the machine. The portable number computes in integers, many
// times slower than x87 (and slower still under emulation): its net is
// wider in proportion, or the clock would decide ordinary searches. So is
// the net of a build checked by the sanitizers, unoptimised and slowed by
// their checks of every access.
#if defined(__SANITIZE_ADDRESS__)
#define PLOTWERK_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLOTWERK_SANITIZED 1
#endif
#endif
#ifndef PLOTWERK_SANITIZED
#define PLOTWERK_SANITIZED 0
#endif
constexpr int kClockScale = PLOTWERK_PORTABLE_EXTENDED || PLOTWERK_SANITIZED ? 40 : 1;

} // namespace

Budget::Budget(std::int64_t units, std::chrono::milliseconds time)
    : FLeft(units), FDeadline(Clock::now() + time * kClockScale), FShareEnd(FDeadline)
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
