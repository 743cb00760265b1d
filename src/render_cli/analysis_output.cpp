// The analysis' documents from the command's settings.
#include "render_cli/analysis_output.h"

#include "analysis/special_points.h"
#include "analysis/value_table.h"
#include "analysis_text/points_json.h"
#include "analysis_text/value_table_csv.h"
#include "render_cli/render_errors.h"

namespace plotwerk {

QByteArray AnalysisDocument(const RenderOptions& options, OutputKind kind)
{
    const PlotSettings& s = options.Settings;
    if (kind == OutputKind::Csv) {
        const TableRows& rows = *options.Table;
        // RFC 4180 with the decimal point; with --decimal-comma, what a
        // spreadsheet of that language reads.
        return QByteArray::fromStdString(
            ValueTableCsv(analysis::MakeValueTable(s.Terms, rows.First, rows.Last, rows.Step),
                          CsvDialectFor(options.Separator)));
    }
    // As for a picture, a range without a width cannot be mapped; a
    // reversed one is searched from its lower end.
    const Extended width = s.MaxX - s.MinX;
    if (width == 0 || !isfinite(width))
        throw RenderFailure("--x: der Bereich lässt sich nicht untersuchen, Anfang und Ende sind "
                            "gleich oder zu weit auseinander");
    const analysis::PlotPoints points =
        analysis::FindSpecialPoints(s.Terms, fmin(s.MinX, s.MaxX), fmax(s.MinX, s.MaxX));
    return QByteArray::fromStdString(PointsJson(points, s.MinX, s.MaxX, s.MinY, s.MaxY));
}

} // namespace plotwerk
