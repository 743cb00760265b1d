// The paint box widget.
#include "app/plot_paint_box.h"

#include <QPainter>

namespace plotwerk {

PlotPaintBox::PlotPaintBox(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void PlotPaintBox::paintEvent(QPaintEvent*)
{
    if (!OnPaint)
        return;
    QPainter painter(this);
    OnPaint(painter);
}

} // namespace plotwerk
