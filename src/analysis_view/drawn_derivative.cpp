// The derivative an "f′" box draws.
#include "analysis_view/drawn_derivative.h"

#include "analysis/derivative.h"
#include "analysis_view/local_formula.h"

namespace plotwerk {

// Has the derivative made as text first, then replaces its decimal points with the separator; a
// failed derivation skips the second step.
std::optional<std::string> DrawnDerivative(const std::string& formula, char separator)
{
    const std::optional<std::string> derivative = analysis::DerivativeText(formula);
    if (!derivative)
        return std::nullopt;
    return LocalFormula(*derivative, separator);
}

} // namespace plotwerk
