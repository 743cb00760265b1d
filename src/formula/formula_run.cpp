// Running a compiled formula program (formula_program.h): the fast list
// with the x87 status flags as the only check of the arithmetic, and the
// checked list that decides every case the fast run leaves open.
#include "formula_program.h"

#include "formula_functions.h"

#include <cmath>
#include <limits>

namespace plotwerk {

namespace {

using namespace formula;

#if defined(__x86_64__) || defined(__i386__)
constexpr bool kHaveX87Flags = true;
// Invalid operation, division by zero, overflow.
constexpr std::uint16_t kFailureFlags = 0x01 | 0x04 | 0x08;

inline std::uint16_t StatusFlags()
{
    std::uint16_t sw;
    asm volatile("fnstsw %0" : "=am"(sw) : : "memory");
    return sw;
}

// Reads the flags only once value has been computed.
inline std::uint16_t StatusFlagsAfter(Extended value)
{
    std::uint16_t sw;
    asm volatile("fnstsw %0" : "=am"(sw) : "f"(value) : "memory");
    return sw;
}

inline void ClearFlags() { asm volatile("fnclex" : : : "memory"); }
#else
constexpr bool kHaveX87Flags = false;
constexpr std::uint16_t kFailureFlags = 0;
inline std::uint16_t StatusFlags() { return 0; }
inline std::uint16_t StatusFlagsAfter(Extended) { return 0; }
inline void ClearFlags() {}
#endif

// The square-and-multiply of IntegralPower without checks.
inline Extended FastIntegralPower(Extended base, std::int32_t n)
{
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
    if (std::isfinite(exponent) && exponent - std::trunc(exponent) == 0
        && std::fabs(exponent) <= 2147483647.0L) {
        result = FastIntegralPower(base, static_cast<std::int32_t>(exponent));
        return true;
    }
    if (!(base > 0))
        return false;
    result = std::exp(exponent * std::log(base));
    return !std::isinf(result);
}

} // namespace

Extended TFormulaEngine::TProgram::Run(std::span<const Extended> args) const
{
    if (!CheckedOnly && args.size() >= ArgsNeeded && (kHaveX87Flags || !NeedsFlags)) {
        Extended result;
        if (RunFast(args, result))
            return result;
    }
    return RunChecked(args);
}

bool TFormulaEngine::TProgram::RunFast(std::span<const Extended> args, Extended& result) const
{
    if (NeedsFlags && (StatusFlags() & kFailureFlags))
        ClearFlags();

    constexpr std::size_t kLocalDepth = 32;
    Extended local[kLocalDepth];
    std::vector<Extended> heap;
    Extended* stack = local;
    if (FastDepth > kLocalDepth) {
        heap.resize(FastDepth);
        stack = heap.data();
    }
    std::size_t sp = 0;
    const Extended* a = args.data();
    Extended acc = 0;

    for (const TInstruction* ip = Fast.data();; ++ip) {
        switch (ip->Code) {
        case Op::End: goto done;
        case Op::LoadC: acc = ip->Value; break;
        case Op::LoadV: acc = a[ip->Index]; break;
        case Op::PushC: stack[sp++] = acc; acc = ip->Value; break;
        case Op::PushV: stack[sp++] = acc; acc = a[ip->Index]; break;
        case Op::AddS: acc = stack[--sp] + acc; break;
        case Op::AddC: acc = acc + ip->Value; break;
        case Op::AddV: acc = acc + a[ip->Index]; break;
        case Op::SubS: acc = stack[--sp] - acc; break;
        case Op::SubC: acc = acc - ip->Value; break;
        case Op::SubV: acc = acc - a[ip->Index]; break;
        case Op::SubRC: acc = ip->Value - acc; break;
        case Op::SubRV: acc = a[ip->Index] - acc; break;
        case Op::MulS: acc = stack[--sp] * acc; break;
        case Op::MulC: acc = acc * ip->Value; break;
        case Op::MulV: acc = acc * a[ip->Index]; break;
        case Op::DivS: acc = stack[--sp] / acc; break;
        case Op::DivC: acc = acc / ip->Value; break;
        case Op::DivV: acc = acc / a[ip->Index]; break;
        case Op::DivRC: acc = ip->Value / acc; break;
        case Op::DivRV: acc = a[ip->Index] / acc; break;
        case Op::Neg: acc = -acc; break;
        case Op::PowOne: acc = 1.0L; break;
        case Op::PowInt: {
            const auto n = static_cast<std::int32_t>(ip->Index);
            acc = (acc == 0 && n > 0) ? 0.0L : FastIntegralPower(acc, n);
            break;
        }
        case Op::PowC: {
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
            if (!FastPower(acc, a[ip->Index], acc))
                return false;
            break;
        case Op::Cos:
            if (!(std::fabs(acc) < kTrigLimit))
                return false;
            acc = std::cos(acc);
            break;
        case Op::Sin:
            if (!(std::fabs(acc) < kTrigLimit))
                return false;
            acc = std::sin(acc);
            break;
        case Op::Tg:
            if (!(std::fabs(acc) < kTrigLimit))
                return false;
            acc = std::tan(acc);
            break;
        case Op::Ctg:
            if (!(std::fabs(acc) < kTrigLimit))
                return false;
            acc = 1.0L / std::tan(acc);
            break;
        case Op::Abs: acc = std::fabs(acc); break;
        case Op::Sgn: acc = Sgn(acc); break;
        case Op::Sqrt:
            if (acc < 0)
                return false;
            acc = std::sqrt(acc);
            break;
        case Op::Ln:
            if (!(acc > 0))
                return false;
            acc = std::log(acc);
            break;
        case Op::Log:
            if (!(acc > 0))
                return false;
            acc = std::log10(acc);
            break;
        case Op::Exp:
            acc = std::exp(acc);
            if (std::isinf(acc))
                return false;
            break;
        case Op::ArcSin:
            if (!(std::fabs(acc) <= 1))
                return false;
            acc = std::atan2(acc, std::sqrt(1.0L - acc * acc));
            break;
        case Op::ArcCos:
            if (!(std::fabs(acc) <= 1))
                return false;
            acc = std::atan2(std::sqrt(1.0L - acc * acc), acc);
            break;
        case Op::ArcTg: acc = std::atan(acc); break;
        case Op::ArcCtg: acc = kHalfPi - std::atan(acc); break;
        case Op::Sh:
        case Op::Ch:
        case Op::Th:
        case Op::Cth: {
            const Extended e1 = std::exp(acc);
            const Extended e2 = std::exp(-acc);
            if (std::isinf(e1) || std::isinf(e2))
                return false;
            switch (ip->Code) {
            case Op::Sh: acc = (e1 - e2) / 2.0L; break;
            case Op::Ch: acc = (e1 + e2) / 2.0L; break;
            case Op::Th: acc = (e1 - e2) / (e1 + e2); break;
            default: acc = (e1 + e2) / (e1 - e2); break;
            }
            break;
        }
        case Op::Heaviside: acc = Heaviside(acc); break;
        default: return false;
        }
    }
done:
    if (NeedsFlags && (StatusFlagsAfter(acc) & kFailureFlags)) {
        ClearFlags();
        return false;
    }
    result = acc;
    return true;
}

Extended TFormulaEngine::TProgram::RunChecked(std::span<const Extended> args) const
{
    std::vector<Extended> stack;
    stack.reserve(CheckedDepth);
    for (const TInstruction* ip = Checked.data();; ++ip) {
        switch (ip->Code) {
        case Op::End: return stack.empty() ? 0.0L : stack.back();
        case Op::Number: stack.push_back(ip->Value); break;
        case Op::Zero: stack.push_back(0.0L); break;
        case Op::BadLiteral: throw EConvertError(BadLiterals[ip->Index]);
        case Op::Variable:
            // An unknown name or an index beyond the passed values has no
            // value: the point fails instead of reading outside the array.
            if (ip->Index >= args.size())
                ThrowInvalid();
            stack.push_back(args[ip->Index]);
            break;
        case Op::Negate: stack.back() = -stack.back(); break;
        case Op::Function: stack.back() = ApplyFunction(ip->Kind, stack.back()); break;
        default: {
            const Extended r = stack.back();
            stack.pop_back();
            Extended& l = stack.back();
            switch (ip->Code) {
            case Op::Add: l = Add(l, r); break;
            case Op::Sub: l = Sub(l, r); break;
            case Op::Mul: l = Mul(l, r); break;
            case Op::Div: l = Div(l, r); break;
            default: l = Power(l, r); break;
            }
        }
        }
    }
}

} // namespace plotwerk
