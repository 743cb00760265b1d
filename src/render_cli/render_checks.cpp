// Checks before drawing (see render_checks.h).
#include "render_cli/render_checks.h"

#include "formula/formula_engine.h"
#include "plot/curves.h"
#include "render_cli/render_errors.h"

#include <cmath>

namespace plotwerk {

void CheckFormulas(const PlotSettings& settings, TFormulaEngine& engine)
{
    PrepareVariables(engine);
    for (std::size_t i = 0; i < settings.Terms.size(); ++i) {
        const std::string& term = settings.Terms[i];
        if (term.empty())
            continue;
        bool error = false;
        try {
            engine.SetFormula(term);
            error = engine.FormulaError;
        } catch (const std::exception&) {
            error = true;
        }
        const std::string which =
            "-f/--formula: die " + std::to_string(i + 1) + ". Formel " + Quoted(term);
        if (error)
            throw RenderFailure(which + " ist fehlerhaft");
        // Unbalanced parentheses leave no tree without setting the flag; the
        // window then draws the line y = 0, which a script would never notice.
        if (!engine.Root())
            throw RenderFailure(which + " ist fehlerhaft: die Klammern gehen nicht auf");
    }
}

std::string RangeFailureMessage(const PlotSettings& s, const std::string& error)
{
    const auto unmappable = [](Extended low, Extended high) {
        const Extended range = high - low;
        return range == 0 || !isfinite(range);
    };
    std::string option = "--x/--y";
    if (unmappable(s.MinX, s.MaxX))
        option = "--x";
    else if (unmappable(s.MinY, s.MaxY))
        option = "--y";
    return option + ": der Bereich lässt sich nicht abbilden, Anfang und Ende sind gleich "
                    "oder zu weit auseinander (" + error + ")";
}

} // namespace plotwerk
