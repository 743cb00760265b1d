// The expression tree's node record and the kind numbering that scanner,
// parser and evaluator share.
#pragma once

#include <cstdint>
#include <string>

namespace plotwerk {

struct TFormulaNode;
using PFormulaNode = TFormulaNode*;

// Node and token kinds.
enum : std::uint32_t {
    kEnd = 0,
    kOpen = 1,
    kClose = 2,
    kAdd = 3,
    kSub = 4,
    kMul = 5,
    kDiv = 6,
    kNumber = 7,
    kVariable = 8,
    kNegate = 9,
    kCos = 10,
    kSin = 11,
    kTg = 12,
    kCtg = 13,
    kAbs = 14,
    kSgn = 15,
    kSqrt = 16,
    kLn = 17,
    kExp = 18,
    kArcSin = 19,
    kArcCos = 20,
    kArcTg = 21,
    kArcCtg = 22,
    kSh = 23,
    kCh = 24,
    kTh = 25,
    kCth = 26,
    kHeaviside = 27,
    kLog = 28,
    kPower = 31,
};

// A node owns its children: FreeTree frees a whole tree.
struct TFormulaNode {
    std::uint32_t Kind = 0;
    std::string Str;
    PFormulaNode LeftNode = nullptr;
    PFormulaNode RightNode = nullptr;
};

} // namespace plotwerk
