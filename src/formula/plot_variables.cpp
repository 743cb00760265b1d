// Sets up an engine's variables as every plot reads them.
#include "formula/plot_variables.h"

#include "formula/formula_engine.h"

namespace plotwerk {

void PrepareVariables(TFormulaEngine& engine)
{
    auto& variables = engine.Variables();
    variables.clear();
    variables.push_back("x");
    variables.push_back("pi");
}

} // namespace plotwerk
