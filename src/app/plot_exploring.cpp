// What the window lends the plot explorer (src/explore): its range fields,
// the paint box and its overlay, the last bitmap's size and ratio, a redraw
// and the error box.
#include "app/main_form.h"

#include "app/plot_description.h"
#include "app/plotwerk_application.h"

namespace plotwerk {

std::array<SpinEdit*, 6> TMainForm::ViewFields() const
{
    return {minx, MaxX, MinY, MaxY, stepx, stepy};
}

QWidget* TMainForm::PlotWidget() const { return PaintBox1; }

void TMainForm::SetOverlay(std::function<void(QPainter&)> overlay)
{
    PaintBox1->OnOverlay = std::move(overlay);
}

QSize TMainForm::PlotPixels() const { return FBitmap.size(); }

double TMainForm::PixelRatio() const { return FBitmap.devicePixelRatio(); }

void TMainForm::RedrawPlot() { PaintBox1Paint(); }

QString TMainForm::DescribePlot() const { return PlotDescription(CurrentPlotSettings()); }

void TMainForm::ReportError(std::exception_ptr error) { ReportHandlerError(std::move(error)); }

} // namespace plotwerk
