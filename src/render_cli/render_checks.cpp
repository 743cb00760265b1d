// Checks the request before anything is drawn.
#include "render_cli/render_checks.h"

#include "formula/formula_engine.h"
#include "plot/curves.h"
#include "render_cli/render_errors.h"

#include <cmath>

namespace plotwerk {

namespace {

// The formula on one line and a caret under its character at the 0-based
// position on the next, both indented by two blanks. The caret's column
// counts characters, not bytes, and tabs stay tabs so that it lines up
// in a terminal.
std::string PointedAt(const std::string& term, std::int32_t position)
{
    std::string caret = "  ";
    std::int32_t characters = 0;
    for (std::size_t i = 0; i < term.size() && characters < position; ++i) {
        if ((static_cast<unsigned char>(term[i]) & 0xC0) == 0x80)
            continue;
        caret += term[i] == '\t' ? '\t' : ' ';
        ++characters;
    }
    return "  " + term + "\n" + caret + "^";
}

} // namespace

void CheckFormulas(const PlotSettings& settings, TFormulaEngine& engine)
{
    PrepareVariables(engine);
    for (std::size_t i = 0; i < settings.Terms.size(); ++i) {
        const std::string& term = settings.Terms[i];
        if (term.empty())
            continue;
        engine.SetFormula(term);
        // The fault covers every FormulaError, and also what the window
        // would draw as y = 0 (parentheses that do not balance) or not at
        // all (an unknown name), which a script would never notice.
        const TFormulaFault& fault = engine.Fault();
        if (fault)
            throw RenderFailure("-f/--formula: die " + std::to_string(i + 1) + ". Formel " +
                                Quoted(term) + " ist fehlerhaft, Zeichen " +
                                std::to_string(fault.Position + 1) + ": " + FaultText(fault) +
                                "\n" + PointedAt(term, fault.Position));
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
    return option +
           ": der Bereich lässt sich nicht abbilden, Anfang und Ende sind gleich "
           "oder zu weit auseinander (" +
           error + ")";
}

} // namespace plotwerk
