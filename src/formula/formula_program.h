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
// raises the first failure exactly where the tree walk would. Both lists use
// the same arithmetic in the same order, so their values agree to the bit.
#pragma once

#include "formula_engine.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace plotwerk {

struct TFormulaEngine::TProgram {
    // Fast list: the accumulator holds the value on top; Push spills it
    // first, S takes the left operand from the spill stack, C and V take a
    // constant or a variable as right operand, RC and RV as left operand.
    // Checked list: Number..Function, one per tree node.
    enum class Op : std::uint8_t {
        End, LoadC, LoadV, PushC, PushV,
        AddS, AddC, AddV,
        SubS, SubC, SubV, SubRC, SubRV,
        MulS, MulC, MulV,
        DivS, DivC, DivV, DivRC, DivRV,
        Neg, PowOne, PowInt, PowC, PowV,
        Cos, Sin, Tg, Ctg, Abs, Sgn, Sqrt, Ln, Exp, ArcSin, ArcCos, ArcTg,
        ArcCtg, Sh, Ch, Th, Cth, Heaviside, Log,
        Number, BadLiteral, Variable, Negate, Add, Sub, Mul, Div, Power,
        Function, Zero,
    };

    struct TInstruction {
        Extended Value = 0;       // constant operand
        std::uint32_t Index = 0;  // variable index, exponent, literal number
        Op Code{};
        std::uint32_t Kind = 0;   // node kind (checked list)
    };

    std::vector<TInstruction> Fast;
    std::vector<TInstruction> Checked;
    // Texts of literals beyond the extended range, for their failure.
    std::vector<std::string> BadLiterals;
    std::size_t FastDepth = 0;    // values spilled below the accumulator
    std::size_t CheckedDepth = 0;
    // Lowest number of arguments the fast list may read.
    std::size_t ArgsNeeded = 0;
    // A literal beyond the range or a variable not in the list: every run
    // takes the checked list, which fails at the right place.
    bool CheckedOnly = false;
    bool NeedsFlags = false;

    static TProgram Compile(PFormulaNode root);
    Extended Run(std::span<const Extended> args) const;

private:
    // False when the run was abandoned or raised a flag.
    bool RunFast(std::span<const Extended> args, Extended& result) const;
    Extended RunChecked(std::span<const Extended> args) const;
};

} // namespace plotwerk
