// TFormulaEngine: turns one formula text into an expression tree once and
// evaluates that tree for given variable values as often as asked.
#pragma once

#include "formula/extended.h"
#include "formula/formula_fault.h"
#include "formula/formula_node.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace plotwerk {

class TFormulaEngine {
public:
    TFormulaEngine();
    ~TFormulaEngine();
    TFormulaEngine(const TFormulaEngine&) = delete;
    TFormulaEngine& operator=(const TFormulaEngine&) = delete;

    // The formula as last set, lower-cased.
    const std::string& Formula() const { return FFormula; }
    void SetFormula(const std::string& text);

    // The list object itself: changing it parses nothing again.
    std::vector<std::string>& Variables() { return FVariables; }
    const std::vector<std::string>& Variables() const { return FVariables; }
    void SetVariables(const std::vector<std::string>& names);

    // Value of the current tree; element i of args is variable i. Throws an
    // EMathError (math_errors.h) when the value cannot be computed.
    Extended Calc(std::span<const Extended> args) const;
    // Calc without exceptions, for callers that meet many undefined points:
    // true with Calc's value, or false (value untouched) where Calc throws.
    bool TryCalc(std::span<const Extended> args, Extended& value) const noexcept;
    // TryCalc at a run of points that differ in one variable only, as the
    // renderer sweeps x: point i is args with element index set to xs[i].
    // defined[i] is TryCalc's answer there and ys[i] its value, or 0 where
    // the point fails. ys and defined hold at least xs.size() elements. The
    // floating-point flags are cleared and read once per batch of points
    // instead of once per point.
    void TryCalcSpan(std::span<const Extended> args, std::size_t index,
                     std::span<const Extended> xs, std::span<Extended> ys,
                     std::span<bool> defined) const noexcept;

    // Root of the current tree; nullptr when there is none.
    PFormulaNode Root() const { return FRoot; }

    bool FormulaError = false;

    // Where and why the formula last set does not plot as typed: noted with
    // every FormulaError, and also where FormulaError stays false but no
    // curve can come of the text (parentheses that do not balance, a name
    // that Variables lacks). Reason None for a formula that is fine.
    const TFormulaFault& Fault() const { return FFault; }

private:
    // Scanner and parser; see formula_parser.cpp.
    PFormulaNode ParseExpression(const std::string& text);
    [[noreturn]] void ParseError(const std::string& message);
    static PFormulaNode FreeTree(PFormulaNode node);
    // Keeps the first fault of a parse; position is 1-based in bytes.
    void NoteFault(TFaultReason reason, std::int32_t position, std::string subject = {});

    std::int32_t FNesting = 0;
    std::uint32_t FPrevToken = 0;
    std::uint32_t FLastToken = 0;
    std::int32_t FPosition = 1;
    std::string FFormula;
    PFormulaNode FRoot = nullptr;
    std::vector<std::string> FVariables;
    TFormulaFault FFault;

    // The tree compiled for Calc, rebuilt with every parse; nullptr exactly
    // when FRoot is. See formula_program.h.
    struct TProgram;
    TProgram* FProgram = nullptr;
};

} // namespace plotwerk
