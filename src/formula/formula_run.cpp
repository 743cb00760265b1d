// Running a compiled formula program (formula_program.h): the fast list
// with the x87 status flags as the only check of the arithmetic, and the
// checked list that decides every case the fast run leaves open and reports
// its first failure as a code, so that only Calc ever throws.
#include "formula/formula_program.h"

#include "formula/formula_functions.h"
#include "formula/math_errors.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

namespace plotwerk {

namespace {

using namespace formula;

#if PLOTWERK_X87_FLAGS
// Invalid operation, division by zero, overflow.
constexpr std::uint16_t kFailureFlags = 0x01 | 0x04 | 0x08;

// Reads the flags only once value has been computed.
inline std::uint16_t StatusFlagsAfter(Extended value)
{
    std::uint16_t sw;
    asm volatile("fnstsw %0" : "=am"(sw) : "f"(value) : "memory");
    return sw;
}

inline void ClearFlags() { asm volatile("fnclex" : : : "memory"); }
#else
constexpr std::uint16_t kFailureFlags = 0;
inline std::uint16_t StatusFlagsAfter(Extended) { return 0; }
inline void ClearFlags() { }
#endif

// Comparisons, so that no flag is read: NaN is neither finite nor infinite.
// One comparison of the magnitude: a second constant would be one more
// ten-byte load, which is dear on the x87 unit.
constexpr Extended kLargest = std::numeric_limits<Extended>::max();
inline bool IsFinite(Extended v) { return fabs(v) <= kLargest; }
inline bool IsInfinite(Extended v) { return fabs(v) > kLargest; }

#if !PLOTWERK_PORTABLE_EXTENDED
// The square-and-multiply of IntegralPower without checks. The small
// powers are its steps written out (its first product, 1 times a value, is
// that value), sparing the loop's branches.
inline Extended FastIntegralPower(Extended base, std::int32_t n)
{
    switch (n) {
    case 1: return base;
    case 2: return base * base;
    case 3: return base * (base * base);
    case 4: {
        const Extended square = base * base;
        return square * square;
    }
    default: break;
    }
    std::uint32_t m = n < 0 ? static_cast<std::uint32_t>(-static_cast<std::int64_t>(n))
                            : static_cast<std::uint32_t>(n);
    Extended q = 1.0L;
    Extended y = base;
    for (;;) {
        const bool bit = (m & 1U) != 0;
        m >>= 1;
        if (bit)
            q = q * y;
        if (m == 0)
            break;
        y = y * y;
    }
    return n > 0 ? q : 1.0L / q;
}

// Power's rule without checks; false where only the checked rule can
// decide (non-positive base with a fractional exponent, overflow of e^x).
inline bool FastPower(Extended base, Extended exponent, Extended& result)
{
    if (exponent == 0) {
        result = 1.0L;
        return true;
    }
    if (base == 0 && exponent > 0) {
        result = 0.0L;
        return true;
    }
    if (std::isfinite(exponent) && exponent - std::trunc(exponent) == 0 &&
        std::fabs(exponent) <= 2147483647.0L) {
        result = FastIntegralPower(base, static_cast<std::int32_t>(exponent));
        return true;
    }
    if (!(base > 0))
        return false;
    result = std::exp(exponent * std::log(base));
    return !std::isinf(result);
}
#endif

} // namespace

[[gnu::always_inline]] inline bool TFormulaEngine::TProgram::Raised(Extended value) const
{
    if (CheckFinite)
        return !IsFinite(value);
    return NeedsFlags && (StatusFlagsAfter(value) & kFailureFlags) != 0;
}

// The switch keeps the accumulator in an x87 register across operations;
// threaded dispatch (computed goto) would force it to memory every time.
template <bool kMayCall>
[[gnu::always_inline]] inline bool TFormulaEngine::TProgram::RunFast(const Extended* a,
                                                                     Extended& result) const
{
#if PLOTWERK_PORTABLE_EXTENDED
    // The portable number has no cheap unchecked arithmetic: every
    // evaluation takes the checked list.
    static_cast<void>(a);
    static_cast<void>(result);
    return false;
#else
    // The flags are read once, after the run (Raised): reading them costs
    // as much as a few operations, because it waits for the unit to drain.
    // Flags left raised by code outside the engine only send this one
    // evaluation down the checked path, which clears them.
    Extended stack[kFastStackLimit];
    std::size_t sp = 0;
    Extended acc = 0;
    Extended e1, e2;

    // The list has no End: the loop bound is cheaper than one more dispatch.
    const TInstruction* const last = Fast.data() + Fast.size();
    for (const TInstruction* ip = Fast.data(); ip != last; ++ip) {
        switch (ip->Code) {
        case Op::LoadC: acc = ip->Value; break;
        case Op::LoadV: acc = a[ip->Index]; break;
        case Op::PushC:
            stack[sp++] = acc;
            acc = ip->Value;
            break;
        case Op::PushV:
            stack[sp++] = acc;
            acc = a[ip->Index];
            break;
        case Op::AddS: acc = stack[--sp] + acc; break;
        case Op::AddC: acc = acc + ip->Value; break;
        case Op::AddV: acc = acc + a[ip->Index]; break;
        case Op::AddVV: stack[sp++] = acc; [[fallthrough]];
        case Op::LAddVV: acc = a[ip->Index] + a[ip->Index2]; break;
        case Op::AddCV: stack[sp++] = acc; [[fallthrough]];
        case Op::LAddCV: acc = ip->Value + a[ip->Index]; break;
        case Op::SubS: acc = stack[--sp] - acc; break;
        case Op::SubC: acc = acc - ip->Value; break;
        case Op::SubV: acc = acc - a[ip->Index]; break;
        case Op::SubRC: acc = ip->Value - acc; break;
        case Op::SubRV: acc = a[ip->Index] - acc; break;
        case Op::SubVV: stack[sp++] = acc; [[fallthrough]];
        case Op::LSubVV: acc = a[ip->Index] - a[ip->Index2]; break;
        case Op::SubCV: stack[sp++] = acc; [[fallthrough]];
        case Op::LSubCV: acc = ip->Value - a[ip->Index]; break;
        case Op::SubVC: stack[sp++] = acc; [[fallthrough]];
        case Op::LSubVC: acc = a[ip->Index] - ip->Value; break;
        case Op::MulS: acc = stack[--sp] * acc; break;
        case Op::MulC: acc = acc * ip->Value; break;
        case Op::MulV: acc = acc * a[ip->Index]; break;
        case Op::MulVV: stack[sp++] = acc; [[fallthrough]];
        case Op::LMulVV: acc = a[ip->Index] * a[ip->Index2]; break;
        case Op::MulCV: stack[sp++] = acc; [[fallthrough]];
        case Op::LMulCV: acc = ip->Value * a[ip->Index]; break;
        case Op::DivS: acc = stack[--sp] / acc; break;
        case Op::DivC: acc = acc / ip->Value; break;
        case Op::DivV: acc = acc / a[ip->Index]; break;
        case Op::DivRC: acc = ip->Value / acc; break;
        case Op::DivRV: acc = a[ip->Index] / acc; break;
        case Op::DivVV: stack[sp++] = acc; [[fallthrough]];
        case Op::LDivVV: acc = a[ip->Index] / a[ip->Index2]; break;
        case Op::DivCV: stack[sp++] = acc; [[fallthrough]];
        case Op::LDivCV: acc = ip->Value / a[ip->Index]; break;
        case Op::DivVC: stack[sp++] = acc; [[fallthrough]];
        case Op::LDivVC: acc = a[ip->Index] / ip->Value; break;
        case Op::Neg: acc = -acc; break;
        case Op::PowOne: acc = 1.0L; break;
        case Op::PowInt: {
            const auto n = static_cast<std::int32_t>(ip->Index);
            acc = (acc == 0 && n > 0) ? 0.0L : FastIntegralPower(acc, n);
            break;
        }
        case Op::PowC: {
            if (!kMayCall)
                return false;
            const Extended p = ip->Value;
            if (acc == 0 && p > 0) {
                acc = 0.0L;
                break;
            }
            if (!(acc > 0))
                return false;
            acc = std::exp(p * std::log(acc));
            if (std::isinf(acc))
                return false;
            break;
        }
        case Op::PowV:
            if (!kMayCall)
                return false;
            if (!FastPower(acc, a[ip->Index], acc))
                return false;
            break;
        case Op::LCos: acc = a[ip->Index]; [[fallthrough]];
        case Op::Cos:
            if (!kMayCall)
                return false;
            if (!(std::fabs(acc) < kTrigLimit))
                return false;
            acc = std::cos(acc);
            break;
        case Op::LSin: acc = a[ip->Index]; [[fallthrough]];
        case Op::Sin:
            if (!kMayCall)
                return false;
            if (!(std::fabs(acc) < kTrigLimit))
                return false;
            acc = std::sin(acc);
            break;
        case Op::LTg: acc = a[ip->Index]; [[fallthrough]];
        case Op::Tg:
            if (!kMayCall)
                return false;
            if (!(std::fabs(acc) < kTrigLimit))
                return false;
            acc = std::tan(acc);
            break;
        case Op::LCtg: acc = a[ip->Index]; [[fallthrough]];
        case Op::Ctg:
            if (!kMayCall)
                return false;
            if (!(std::fabs(acc) < kTrigLimit))
                return false;
            acc = 1.0L / std::tan(acc);
            break;
        case Op::LAbs: acc = a[ip->Index]; [[fallthrough]];
        case Op::Abs: acc = std::fabs(acc); break;
        case Op::LSgn: acc = a[ip->Index]; [[fallthrough]];
        case Op::Sgn:
            if (!kMayCall)
                return false;
            acc = Sgn(acc);
            break;
        case Op::LSqrt: acc = a[ip->Index]; [[fallthrough]];
        case Op::Sqrt:
            if (acc < 0)
                return false;
            acc = std::sqrt(acc);
            break;
        case Op::LLn: acc = a[ip->Index]; [[fallthrough]];
        case Op::Ln:
            if (!kMayCall)
                return false;
            if (!(acc > 0))
                return false;
            acc = std::log(acc);
            break;
        case Op::LLog: acc = a[ip->Index]; [[fallthrough]];
        case Op::Log:
            if (!kMayCall)
                return false;
            if (!(acc > 0))
                return false;
            acc = std::log10(acc);
            break;
        case Op::LExp: acc = a[ip->Index]; [[fallthrough]];
        case Op::Exp:
            if (!kMayCall)
                return false;
            // e^-infinity is 0: abandoned, so that a value stays non-finite
            // whenever an operand was.
            if (IsInfinite(acc))
                return false;
            acc = std::exp(acc);
            if (std::isinf(acc))
                return false;
            break;
        case Op::LArcSin: acc = a[ip->Index]; [[fallthrough]];
        case Op::ArcSin:
            if (!kMayCall)
                return false;
            if (!(std::fabs(acc) <= 1))
                return false;
            acc = std::atan2(acc, std::sqrt(1.0L - acc * acc));
            break;
        case Op::LArcCos: acc = a[ip->Index]; [[fallthrough]];
        case Op::ArcCos:
            if (!kMayCall)
                return false;
            if (!(std::fabs(acc) <= 1))
                return false;
            acc = std::atan2(std::sqrt(1.0L - acc * acc), acc);
            break;
        case Op::LArcTg: acc = a[ip->Index]; [[fallthrough]];
        case Op::ArcTg:
            if (!kMayCall)
                return false;
            if (IsInfinite(acc))
                return false;
            acc = std::atan(acc);
            break;
        case Op::LArcCtg: acc = a[ip->Index]; [[fallthrough]];
        case Op::ArcCtg:
            if (!kMayCall)
                return false;
            if (IsInfinite(acc))
                return false;
            acc = kHalfPi - std::atan(acc);
            break;
        case Op::LSh: acc = a[ip->Index]; [[fallthrough]];
        case Op::Sh:
            if (!kMayCall)
                return false;
            e1 = std::exp(acc);
            e2 = std::exp(-acc);
            if (std::isinf(e1) || std::isinf(e2))
                return false;
            acc = (e1 - e2) / 2.0L;
            break;
        case Op::LCh: acc = a[ip->Index]; [[fallthrough]];
        case Op::Ch:
            if (!kMayCall)
                return false;
            e1 = std::exp(acc);
            e2 = std::exp(-acc);
            if (std::isinf(e1) || std::isinf(e2))
                return false;
            acc = (e1 + e2) / 2.0L;
            break;
        case Op::LTh: acc = a[ip->Index]; [[fallthrough]];
        case Op::Th:
            if (!kMayCall)
                return false;
            e1 = std::exp(acc);
            e2 = std::exp(-acc);
            if (std::isinf(e1) || std::isinf(e2))
                return false;
            acc = (e1 - e2) / (e1 + e2);
            break;
        case Op::LCth: acc = a[ip->Index]; [[fallthrough]];
        case Op::Cth:
            if (!kMayCall)
                return false;
            e1 = std::exp(acc);
            e2 = std::exp(-acc);
            if (std::isinf(e1) || std::isinf(e2))
                return false;
            acc = (e1 + e2) / (e1 - e2);
            break;
        case Op::LHeaviside: acc = a[ip->Index]; [[fallthrough]];
        case Op::Heaviside:
            if (!kMayCall)
                return false;
            acc = Heaviside(acc);
            break;
#define PLOTWERK_PAIR_CASE(name, s1, s2, l, r)                                                     \
    case Op::P##name:                                                                              \
        acc = acc s1(l s2 r);                                                                      \
        break;
            PLOTWERK_PAIR_OPS(PLOTWERK_PAIR_CASE)
#undef PLOTWERK_PAIR_CASE
#define PLOTWERK_CHAIN_CASE(name, s1, s2)                                                          \
    case Op::C##name:                                                                              \
        acc = (acc s1 ip->Value)s2 a[ip->Index];                                                   \
        break;
            PLOTWERK_CHAIN_OPS(PLOTWERK_CHAIN_CASE)
#undef PLOTWERK_CHAIN_CASE
        case Op::Number:
        case Op::BadLiteral:
        case Op::Variable:
        case Op::Negate:
        case Op::Add:
        case Op::Sub:
        case Op::Mul:
        case Op::Div:
        case Op::Power:
        case Op::Function:
        case Op::Zero:
        case Op::End: return false;
        default:
            // No other code exists; saying so drops the range check from
            // the dispatch.
            __builtin_unreachable();
        }
    }
    result = acc;
    return true;
#endif
}

// Calc, TryCalc and TryCalcSpan live here so that the fast run is inlined
// into them.
[[gnu::noinline]] Extended TFormulaEngine::TProgram::CalcCalling(
    std::span<const Extended> args) const
{
    if (args.size() >= FastArgs) {
        Extended result;
        if (RunFast<true>(args.data(), result) && !Raised(result))
            return result;
    }
    return CalcChecked(args);
}

Extended TFormulaEngine::Calc(std::span<const Extended> args) const
{
    if (!FProgram)
        return 0;
    const TProgram& p = *FProgram;
    // Lists of arithmetic only take a path that saves no registers and
    // calls nothing but the checked run's tail; it is chosen by a single
    // comparison, which measurably beats testing CallsOut and FastArgs.
    if (args.size() < p.ArithmeticArgs)
        return p.CalcCalling(args);
    Extended result;
    if (p.RunFast<false>(args.data(), result) && !p.Raised(result))
        return result;
    return p.CalcChecked(args);
}

[[gnu::noinline]] Extended TFormulaEngine::TProgram::CalcChecked(
    std::span<const Extended> args) const
{
    const TOutcome outcome = RunChecked(args);
    if (outcome.Failure != Failure::None) [[unlikely]]
        Raise(outcome);
    return outcome.Value;
}

bool TFormulaEngine::TryCalc(std::span<const Extended> args, Extended& value) const noexcept
{
    if (!FProgram) {
        value = 0;
        return true;
    }
    const TProgram& p = *FProgram;
    if (args.size() >= p.FastArgs) {
        Extended result;
        const bool ran = p.CallsOut ? p.RunFast<true>(args.data(), result)
                                    : p.RunFast<false>(args.data(), result);
        if (ran && !p.Raised(result)) {
            value = result;
            return true;
        }
    }
    const TProgram::TOutcome outcome = p.RunChecked(args);
    if (outcome.Failure != Failure::None)
        return false;
    value = outcome.Value;
    return true;
}

void TFormulaEngine::TryCalcSpan(std::span<const Extended> args, std::size_t index,
                                 std::span<const Extended> xs, std::span<Extended> ys,
                                 std::span<bool> defined) const noexcept
{
    const std::size_t n = xs.size();
    if (index >= args.size()) {
        // No variable varies: one value for every point.
        Extended value = 0;
        const bool ok = TryCalc(args, value);
        for (std::size_t i = 0; i < n; ++i) {
            ys[i] = ok ? value : 0.0L;
            defined[i] = ok;
        }
        return;
    }
    // The points' arguments: a copy of args whose element index changes.
    constexpr std::size_t kLocalArgs = 128;
    Extended local[kLocalArgs];
    std::vector<Extended> many;
    Extended* a = local;
    if (args.size() > kLocalArgs) {
        many.resize(args.size());
        a = many.data();
    }
    std::copy(args.begin(), args.end(), a);
    const std::span<const Extended> point(a, args.size());

    const auto Checked = [&](std::size_t i) {
        a[index] = xs[i];
        const TProgram::TOutcome outcome = FProgram->RunChecked(point);
        defined[i] = outcome.Failure == Failure::None;
        ys[i] = defined[i] ? outcome.Value : 0.0L;
    };
    if (!FProgram || args.size() < FProgram->FastArgs) {
        for (std::size_t i = 0; i < n; ++i) {
            a[index] = xs[i];
            defined[i] = TryCalc(point, ys[i]);
            if (!defined[i])
                ys[i] = 0;
        }
        return;
    }
    const TProgram& p = *FProgram;
    // Flags are cleared and read once per batch (a finite value is tested
    // at each point). A batch that raised one is run again point by point,
    // each with its own reading, so only its failing points reach the
    // checked list; points the fast run abandoned go there directly, after
    // the reading, because a checked run clears the flags.
    // The loop is instantiated for both fast runs and chosen once.
    const auto Batches = [&](auto mayCall) {
        constexpr bool kMayCall = decltype(mayCall)::value;
        constexpr std::size_t kBatch = 32;
        for (std::size_t begin = 0; begin < n; begin += kBatch) {
            const std::size_t end = std::min(n, begin + kBatch);
            if (p.NeedsFlags)
                ClearFlags();
            bool abandoned = false;
            Extended last = 0;
            for (std::size_t i = begin; i < end; ++i) {
                a[index] = xs[i];
                Extended y;
                defined[i] = p.RunFast<kMayCall>(a, y) && !(p.CheckFinite && !IsFinite(y));
                if (defined[i])
                    ys[i] = last = y;
                else
                    abandoned = true;
            }
            if (p.NeedsFlags && (StatusFlagsAfter(last) & kFailureFlags) != 0) {
                ClearFlags();
                for (std::size_t i = begin; i < end; ++i) {
                    a[index] = xs[i];
                    if (!p.RunFast<kMayCall>(a, ys[i]) || p.Raised(ys[i]))
                        Checked(i);
                }
            } else if (abandoned) {
                for (std::size_t i = begin; i < end; ++i)
                    if (!defined[i])
                        Checked(i);
            }
        }
    };
    if (p.CallsOut)
        Batches(std::true_type{});
    else
        Batches(std::false_type{});
}

auto TFormulaEngine::TProgram::RunChecked(std::span<const Extended> args) const -> TOutcome
{
    // The flags are cleared before, for this run's own arithmetic, and
    // after, for the next fast run.
    ClearFlags();
    Extended local[kCheckedStackLimit];
    std::vector<Extended> deep;
    Extended* stack = local;
    if (CheckedDepth > kCheckedStackLimit) {
        deep.resize(CheckedDepth);
        stack = deep.data();
    }
    std::size_t sp = 0;
    RecordFailure fail;
    TOutcome outcome;
    for (const TInstruction* ip = Checked.data(); ip->Code != Op::End && !fail.Failed(); ++ip) {
        switch (ip->Code) {
        case Op::Number: stack[sp++] = ip->Value; break;
        case Op::Zero: stack[sp++] = 0.0L; break;
        case Op::BadLiteral:
            fail.Note(Failure::BadLiteral);
            outcome.Literal = ip->Index;
            break;
        case Op::Variable:
            // An unknown name or an index beyond the passed values has no
            // value: the point fails instead of reading outside the array.
            if (ip->Index >= args.size())
                fail.Invalid();
            else
                stack[sp++] = args[ip->Index];
            break;
        case Op::Negate: stack[sp - 1] = -stack[sp - 1]; break;
        case Op::Function:
            stack[sp - 1] = checked::ApplyFunction(ip->Kind, stack[sp - 1], fail);
            break;
        default: {
            const Extended r = stack[--sp];
            Extended& l = stack[sp - 1];
            switch (ip->Code) {
            case Op::Add: l = checked::Add(l, r, fail); break;
            case Op::Sub: l = checked::Sub(l, r, fail); break;
            case Op::Mul: l = checked::Mul(l, r, fail); break;
            case Op::Div: l = checked::Div(l, r, fail); break;
            default: l = checked::Power(l, r, fail); break;
            }
        }
        }
    }
    ClearFlags();
    outcome.Failure = fail.First;
    if (!fail.Failed() && sp > 0)
        outcome.Value = stack[sp - 1];
    return outcome;
}

void TFormulaEngine::TProgram::Raise(const TOutcome& outcome) const
{
    switch (outcome.Failure) {
    case Failure::BadLiteral: throw EConvertError(BadLiterals[outcome.Literal]);
    case Failure::ZeroDivide: ThrowZeroDivide();
    case Failure::Overflow: ThrowOverflow();
    case Failure::Invalid:
    case Failure::None: break;
    }
    ThrowInvalid();
}

} // namespace plotwerk
