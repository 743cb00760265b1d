// The compiled form of an expression tree, built once per parse so that Calc
// neither walks pointers nor converts texts per evaluation.
//
// Two instruction lists are kept. The fast list fuses leaves into the
// operations that use them and runs without per-operation checks: the x87
// status flags collect invalid operations, divisions by zero and overflows,
// and the few domain conditions the flags do not show (sine beyond the
// reduction limit, logarithm of a non-positive number, ...) abandon the run.
// Whenever a run is abandoned or ends with a flag raised, the checked list
// (plain postfix in tree order, every operation checked) runs instead and
// reports the first failure exactly where the tree walk would raise it;
// Calc turns that report into the exception, TryCalc into false. Both lists use
// the same arithmetic in the same order, so their values agree to the bit.
#pragma once

#include "formula/formula_checks.h"
#include "formula/formula_engine.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace plotwerk {

// Fused operations acc = acc OP1 (l OP2 r) for a right operand that is one
// operation on two leaves, at least one of them a variable: VV takes two
// variables, CV a constant and a variable, VC a variable and a constant.
// They spare the spill and reload of the right operand.
#define PLOTWERK_PAIR_MODES(X, O1, S1, O2, S2)                                                     \
    X(O1##O2##VV, S1, S2, a[ip->Index], a[ip->Index2])                                             \
    X(O1##O2##CV, S1, S2, ip->Value, a[ip->Index])                                                 \
    X(O1##O2##VC, S1, S2, a[ip->Index], ip->Value)
#define PLOTWERK_PAIR_SECOND(X, O1, S1)                                                            \
    PLOTWERK_PAIR_MODES(X, O1, S1, Add, +)                                                         \
    PLOTWERK_PAIR_MODES(X, O1, S1, Sub, -)                                                         \
    PLOTWERK_PAIR_MODES(X, O1, S1, Mul, *) PLOTWERK_PAIR_MODES(X, O1, S1, Div, /)
#define PLOTWERK_PAIR_OPS(X)                                                                       \
    PLOTWERK_PAIR_SECOND(X, Add, +)                                                                \
    PLOTWERK_PAIR_SECOND(X, Sub, -) PLOTWERK_PAIR_SECOND(X, Mul, *) PLOTWERK_PAIR_SECOND(X, Div, /)
#define PLOTWERK_PAIR_ENUM(name, s1, s2, l, r) P##name,

// Chains acc = (acc OP1 constant) OP2 variable: a C operation followed by a
// V one, as in Horner's scheme ((x*0.5+2)*x-3)*x+1, in one instruction.
#define PLOTWERK_CHAIN_SECOND(X, O1, S1)                                                           \
    X(O1##Add, S1, +) X(O1##Sub, S1, -) X(O1##Mul, S1, *) X(O1##Div, S1, /)
#define PLOTWERK_CHAIN_OPS(X)                                                                      \
    PLOTWERK_CHAIN_SECOND(X, Add, +)                                                               \
    PLOTWERK_CHAIN_SECOND(X, Sub, -)                                                               \
    PLOTWERK_CHAIN_SECOND(X, Mul, *) PLOTWERK_CHAIN_SECOND(X, Div, /)
#define PLOTWERK_CHAIN_ENUM(name, s1, s2) C##name,

// Whether the x87 status flags can serve as the fast run's check; without
// them only programs that cannot raise a flag run fast. The one switch for
// everything that reads or clears those flags: only the processor's own
// extended arithmetic raises them.
#if (defined(__x86_64__) || defined(__i386__)) && !PLOTWERK_PORTABLE_EXTENDED
#define PLOTWERK_X87_FLAGS 1
#else
#define PLOTWERK_X87_FLAGS 0
#endif
inline constexpr bool kHaveX87Flags = PLOTWERK_X87_FLAGS;

struct TFormulaEngine::TProgram {
    // Fast list: the accumulator holds the value on top; Push spills it
    // first, S takes the left operand from the spill stack, C and V take a
    // constant or a variable as right operand, RC and RV as left operand;
    // VV, CV and VC spill and then combine two leaves; P... are the fused
    // pairs above, from PAddAddVV on in the order of PLOTWERK_PAIR_OPS.
    // A list that begins with a leaf pair or a function of a variable
    // begins with its L form instead, which has nothing to spill, and a
    // one-operation term such as sqrt(x) is that one instruction. C... are
    // the chains above, from CAddAdd on in the order of PLOTWERK_CHAIN_OPS.
    // Checked list: Number..Zero, one per tree node.
    enum class Op : std::uint8_t {
        End,
        LoadC,
        LoadV,
        PushC,
        PushV,
        AddS,
        AddC,
        AddV,
        AddVV,
        AddCV,
        SubS,
        SubC,
        SubV,
        SubRC,
        SubRV,
        SubVV,
        SubCV,
        SubVC,
        MulS,
        MulC,
        MulV,
        MulVV,
        MulCV,
        DivS,
        DivC,
        DivV,
        DivRC,
        DivRV,
        DivVV,
        DivCV,
        DivVC,
        Neg,
        PowOne,
        PowInt,
        PowC,
        PowV,
        Cos,
        Sin,
        Tg,
        Ctg,
        Abs,
        Sgn,
        Sqrt,
        Ln,
        Exp,
        ArcSin,
        ArcCos,
        ArcTg,
        ArcCtg,
        Sh,
        Ch,
        Th,
        Cth,
        Heaviside,
        Log,
        LAddVV,
        LAddCV,
        LSubVV,
        LSubCV,
        LSubVC,
        LMulVV,
        LMulCV,
        LDivVV,
        LDivCV,
        LDivVC,
        LCos,
        LSin,
        LTg,
        LCtg,
        LAbs,
        LSgn,
        LSqrt,
        LLn,
        LExp,
        LArcSin,
        LArcCos,
        LArcTg,
        LArcCtg,
        LSh,
        LCh,
        LTh,
        LCth,
        LHeaviside,
        LLog,
        PLOTWERK_PAIR_OPS(PLOTWERK_PAIR_ENUM) PLOTWERK_CHAIN_OPS(PLOTWERK_CHAIN_ENUM) Number,
        BadLiteral,
        Variable,
        Negate,
        Add,
        Sub,
        Mul,
        Div,
        Power,
        Function,
        Zero,
        Count
    };

    struct TInstruction {
        Extended Value = 0;       // constant operand
        std::uint32_t Index = 0;  // variable index, exponent, literal number
        std::uint32_t Index2 = 0; // second variable index of VV
        Op Code{};
        std::uint32_t Kind = 0; // node kind (checked list)
    };

    std::vector<TInstruction> Fast;
    std::vector<TInstruction> Checked;
    // Texts of literals beyond the extended range, for their failure.
    std::vector<std::string> BadLiterals;
    std::size_t FastDepth = 0; // values spilled below the accumulator
    std::size_t CheckedDepth = 0;
    // Spill stack the fast run keeps on the machine stack; deeper
    // programs (nesting far beyond real formulas) run checked.
    static constexpr std::size_t kFastStackLimit = 32;
    // Lowest number of arguments the fast list may read.
    std::size_t ArgsNeeded = 0;
    // The fewest arguments with which the fast list may run at all: one
    // comparison in Calc instead of four. SIZE_MAX when it never may.
    std::size_t FastArgs = 0;
    // A literal beyond the range or a variable not in the list: every run
    // takes the checked list, which fails at the right place.
    bool CheckedOnly = false;
    // How a fast run's value is accepted when the list can fail other than
    // by abandoning: with CheckFinite every operation keeps a non-finite
    // operand non-finite and fails only by making a non-finite value, so a
    // finite value proves that nothing failed; with NeedsFlags the x87
    // status flags decide. Neither: every value that is not abandoned counts.
    bool CheckFinite = false;
    bool NeedsFlags = false;
    // Whether the fast list calls a function (sine, logarithm, ...). A list
    // of arithmetic only runs in a copy of the loop that calls nothing, so
    // it keeps its state in scratch registers and saves none on entry.
    bool CallsOut = true;
    // FastArgs for a list without CallsOut, SIZE_MAX for one with: Calc's
    // one comparison for its arithmetic-only path.
    std::size_t ArithmeticArgs = 0;

    // Checked runs keep their stack on the machine stack up to this depth.
    static constexpr std::size_t kCheckedStackLimit = 64;

    // How a checked run ended: the value, or its first failure; Literal
    // indexes BadLiterals for Failure::BadLiteral.
    struct TOutcome {
        Extended Value = 0;
        formula::Failure Failure = formula::Failure::None;
        std::uint32_t Literal = 0;
    };

    static TProgram Compile(PFormulaNode root);
    // Whether the fast run of ins keeps every non-finite operand non-finite
    // and fails only by making a non-finite value (see CheckFinite).
    static bool KeepsNonFinite(const TInstruction& ins);

    // False when the run was abandoned. Reads no flags: a run counts only
    // when, afterwards, Raised tells that no flag went up. kMayCall false
    // is the copy for lists without CallsOut, which abandons at any call.
    template <bool kMayCall>
    bool RunFast(const Extended* args, Extended& result) const;
    // Calc for a list with CallsOut, or with fewer arguments than
    // ArithmeticArgs: the fast run that may call, and where it does not
    // decide, CalcChecked. A function of its own, so that Calc's path for
    // arithmetic-only lists does not carry its saved registers.
    Extended CalcCalling(std::span<const Extended> args) const;
    // Calc's ending when the fast run did not decide: the checked run, its
    // value or its exception.
    Extended CalcChecked(std::span<const Extended> args) const;
    // Whether a fast run whose value is value failed: its value is not
    // finite (CheckFinite), or a flag went up since they were last clear
    // (NeedsFlags; value is the last run's, so that they are read after it).
    bool Raised(Extended value) const;
    // Throws nothing but std::bad_alloc, and that only for programs deeper
    // than kCheckedStackLimit.
    TOutcome RunChecked(std::span<const Extended> args) const;
    // The EMathError a failed outcome stands for.
    [[noreturn]] void Raise(const TOutcome& outcome) const;
};

} // namespace plotwerk
