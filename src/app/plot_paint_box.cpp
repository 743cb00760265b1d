// The paint box widget.
#include "app/plot_paint_box.h"

#include <QPainter>

namespace plotwerk {

PlotPaintBox::PlotPaintBox(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // Every paint covers the whole box (the plot or the work space), so
    // nothing needs to be painted beneath it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlotPaintBox::paintEvent(QPaintEvent*)
{
    if (!OnPaint)
        return;
    QPainter painter(this);
    OnPaint(painter);
    if (OnOverlay)
        OnOverlay(painter);
}

} // namespace plotwerk
