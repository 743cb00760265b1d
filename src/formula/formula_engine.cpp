// TFormulaEngine's life cycle: the two property writers and the freeing
// of trees; Calc and TryCalc are in formula_run.cpp. Scanner and parser
// live in formula_parser.cpp, the compiled evaluator in formula_program.cpp
// and formula_run.cpp.
#include "formula/formula_engine.h"

#include "formula/formula_program.h"

#include <vector>

namespace plotwerk {

TFormulaEngine::TFormulaEngine() { SetFormula("0"); }

TFormulaEngine::~TFormulaEngine()
{
    delete FProgram;
    FRoot = FreeTree(FRoot);
}

void TFormulaEngine::SetFormula(const std::string& text)
{
    delete FProgram;
    FProgram = nullptr;
    FRoot = FreeTree(FRoot);
    FormulaError = false;
    if (FFault)
        FFault = {};
    FFormula = text;
    for (char& c : FFormula)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    FPrevToken = 0;
    FLastToken = 0;
    FPosition = 1;
    FNesting = 0;
    FRoot = ParseExpression(FFormula);
    if (FNesting != 0 || FormulaError)
        FRoot = FreeTree(FRoot);
    if (FRoot)
        FProgram = new TProgram(TProgram::Compile(FRoot));
}

void TFormulaEngine::SetVariables(const std::vector<std::string>& names)
{
    // Copy first: names may be the list object itself.
    std::vector<std::string> copy = names;
    FVariables = std::move(copy);
    const std::string formula = FFormula;
    SetFormula(formula);
}

// Iterative, because a long chain such as "x+x+...+x" builds a tree as deep
// as it is long, and recursion would run out of stack on it.
PFormulaNode TFormulaEngine::FreeTree(PFormulaNode node)
{
    std::vector<PFormulaNode> pending;
    if (node)
        pending.push_back(node);
    while (!pending.empty()) {
        PFormulaNode n = pending.back();
        pending.pop_back();
        if (n->LeftNode)
            pending.push_back(n->LeftNode);
        if (n->RightNode)
            pending.push_back(n->RightNode);
        delete n;
    }
    return nullptr;
}

} // namespace plotwerk
