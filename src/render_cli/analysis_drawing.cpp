// The analysis' share of plotwerk-render's drawing.
#include "render_cli/analysis_drawing.h"

#include "analysis_view/drawn_derivative.h"
#include "analysis_view/plot_marks.h"
#include "formula/decimal_separator.h"

namespace plotwerk {

PlotSettings DrawnSettings(const RenderOptions& options)
{
    PlotSettings s = options.Settings;
    // DerivativeTerms[i] belongs to Terms[i]. An unchecked box leaves its entry as it was, while a
    // derivative that cannot be formed becomes an empty term.
    for (std::size_t i = 0; i < s.DerivativeTerms.size(); ++i)
        if (options.Derivatives[i])
            s.DerivativeTerms[i] = DrawnDerivative(s.Terms[i], DecimalSeparator()).value_or("");
    if (options.PointsInDiagram)
        s.Marks = SpecialPointMarks(s);
    return s;
}

} // namespace plotwerk
