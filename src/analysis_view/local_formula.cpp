// Rewrites the decimal points of a formula text.
#include "analysis_view/local_formula.h"

namespace plotwerk {

std::string LocalFormula(const std::string& text, char separator)
{
    std::string out = text;
    for (char& c : out)
        if (c == '.')
            c = separator;
    return out;
}

} // namespace plotwerk
