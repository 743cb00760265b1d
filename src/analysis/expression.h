// The analysis room's own expression tree: immutable nodes that share
// subtrees, built from a parsed formula, differentiated, simplified on
// construction and written back as formula text.
#pragma once

#include "formula/extended.h"
#include "formula/formula_node.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace plotwerk::analysis {

enum class Op {
    Number,
    X,
    Pi,
    Add,
    Sub,
    Mul,
    Div,
    Neg,
    Pow,
    Function, // Kind is one of kCos..kLog
    ZeroAt,   // 0 where A is not 0, undefined where it is: the strict
              // derivative of a step
};

struct Expr;
using PExpr = std::shared_ptr<const Expr>;

struct Expr {
    Op Kind = Op::Number;
    std::uint32_t Function = 0;
    // Number: Value holds the literal's value when Exact; a literal beyond
    // the extended range keeps its text and fails wherever it is computed.
    Extended Value = 0;
    bool Exact = true;
    std::string Literal;
    PExpr A, B;
    std::size_t Size = 1; // nodes, shared subtrees counted each time
};

// The formula's tree with variables 0 ("x") and 1 ("pi"); nullptr for no
// tree or one that names another variable.
PExpr FromFormula(PFormulaNode root);

bool IsNumber(const PExpr& e, Extended value);
bool DependsOnX(const PExpr& e);

// Constructors that simplify as they build: no 0*a, 1*a, a+0, a^1, folded
// integer arithmetic, negations moved outwards.
PExpr Number(Extended value);
PExpr Variable(Op which);
PExpr Add(PExpr a, PExpr b);
PExpr Sub(PExpr a, PExpr b);
PExpr Mul(PExpr a, PExpr b);
PExpr Div(PExpr a, PExpr b);
PExpr Neg(PExpr a);
PExpr Pow(PExpr base, PExpr exponent);
PExpr Function(std::uint32_t kind, PExpr a);
PExpr ZeroAt(PExpr a);

// Derivatives larger than this many nodes are not written out.
constexpr std::size_t kLongestDerivative = 40000;

// d/dx. Strict: a non-differentiable point of abs, sgn or h is undefined in
// the result (the analysis needs that); otherwise it takes the readable
// one-sided value (sgn(u) for abs, 0 for the steps).
PExpr Derivative(const PExpr& e, bool strict);

// Formula text with the given decimal separator, for variables "x" and "pi".
std::string FormulaText(const PExpr& e, char separator = '.');

} // namespace plotwerk::analysis
