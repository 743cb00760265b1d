// Helpers shared by the formula tests: a readable rendering of expression
// trees and the outcome of one evaluation as a value or a failure class.
#pragma once

#include "formula/formula_engine.h"
#include "formula/math_errors.h"

#include <QMetaType>
#include <span>
#include <string>

namespace plotwerk::test {

// pi as the extended constant the renderer passes for "pi".
inline constexpr Extended kPi = 0xC90FDAA22168C235p-62L;

// Infix with full parentheses; numbers as their literal, variables as
// "v" plus index, functions by the name written, negation as "neg(...)".
inline std::string Dump(PFormulaNode n)
{
    if (!n)
        return "nil";
    switch (n->Kind) {
    case kNumber: return n->Str;
    case kVariable: return "v" + n->Str;
    case kNegate: return "neg(" + Dump(n->LeftNode) + ")";
    case kAdd: return "(" + Dump(n->LeftNode) + "+" + Dump(n->RightNode) + ")";
    case kSub: return "(" + Dump(n->LeftNode) + "-" + Dump(n->RightNode) + ")";
    case kMul: return "(" + Dump(n->LeftNode) + "*" + Dump(n->RightNode) + ")";
    case kDiv: return "(" + Dump(n->LeftNode) + "/" + Dump(n->RightNode) + ")";
    case kPower: return "(" + Dump(n->LeftNode) + "^" + Dump(n->RightNode) + ")";
    default:
        return n->Str + "#" + std::to_string(n->Kind) + "(" + Dump(n->LeftNode) + ")" +
               (n->RightNode ? "!right" : "");
    }
}

enum class Outcome { Value, Invalid, ZeroDivide, Overflow, Convert };

struct Result {
    Outcome outcome = Outcome::Value;
    Extended value = 0;
    std::string message;
};

inline Result Evaluate(const TFormulaEngine& engine, std::span<const Extended> args)
{
    try {
        return {Outcome::Value, engine.Calc(args), {}};
    } catch (const EInvalidOp& e) {
        return {Outcome::Invalid, 0, e.what()};
    } catch (const EZeroDivide& e) {
        return {Outcome::ZeroDivide, 0, e.what()};
    } catch (const EOverflow& e) {
        return {Outcome::Overflow, 0, e.what()};
    } catch (const EConvertError& e) {
        return {Outcome::Convert, 0, e.what()};
    }
}

} // namespace plotwerk::test

Q_DECLARE_METATYPE(plotwerk::test::Outcome)
