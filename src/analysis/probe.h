// What the search for special points looks at: a function of x with up to
// two derivatives, evaluated under a bounded budget of work, and the sign
// classes it falls into.
#pragma once

#include "formula/extended.h"

#include <chrono>
#include <cstdint>

namespace plotwerk::analysis {

enum class Sign : std::uint8_t {
    Undefined, // this order is not defined here
    Negative,
    Zero,
    Positive,
    Outside, // a lower order (the function itself) is not defined here
};

struct Value {
    Sign S = Sign::Undefined;
    Extended V = 0;
};

inline bool Defined(Sign s)
{
    return s == Sign::Negative || s == Sign::Zero || s == Sign::Positive;
}
inline bool Opposite(Sign a, Sign b)
{
    return (a == Sign::Negative && b == Sign::Positive) ||
           (a == Sign::Positive && b == Sign::Negative);
}
Value Classified(bool defined, Extended v);

// Work left for one formula, in evaluations of a small formula; a clock
// besides, for formulas whose evaluation is dear in ways the count misses.
class Budget {
public:
    Budget(std::int64_t units, std::chrono::milliseconds time);
    void Charge(std::int64_t units);
    // Out when the work or the time of the current share is used up.
    bool Out() const { return FOut || FShareOut || FLeft <= FReserve; }
    // What follows may use this share (0 to 1) of the work and of the time
    // left; the rest is kept for later.
    void Share(double share);

private:
    using Clock = std::chrono::steady_clock;
    std::int64_t FLeft;
    std::int64_t FReserve = 0;
    Clock::time_point FDeadline, FShareEnd;
    std::int64_t FSinceClock = 0;
    bool FOut = false, FShareOut = false;
};

class Probe {
public:
    virtual ~Probe() = default;
    // How many orders (1 to 3: f, f', f'') Values can give.
    virtual int Orders() const = 0;
    // Orders 0..count-1 at x; order k > 0 is Outside where an order below it
    // is not defined.
    virtual void Values(Extended x, int count, Value* out) = 0;
    // How far rounding of x and of the evaluation may move f(x); 0 where
    // nothing is known.
    virtual Extended RoundingBound(Extended x) = 0;
    // The y of a point found at x: f(x), or a curve's value for a
    // difference of two; 0 where undefined.
    virtual Extended Height(Extended x) = 0;

    Value At(int order, Extended x)
    {
        Value v[3];
        Values(x, order + 1, v);
        return v[order];
    }
};

} // namespace plotwerk::analysis
