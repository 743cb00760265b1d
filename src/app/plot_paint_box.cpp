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
    if (hasFocus())
        PaintFocusFrame(painter);
}

void PlotPaintBox::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void PlotPaintBox::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void PlotPaintBox::PaintFocusFrame(QPainter& painter)
{
    // Around the part of the plot the scroll box shows, so that a plot
    // larger than the view shows the frame too: two pixels in the colour
    // the system marks a selection with, which the style's own focus rect
    // (drawn only after a key, and filled in some styles) is not. The plot
    // takes the keys whether the focus came by a key or a click.
    const QRect shown = visibleRegion().boundingRect();
    if (shown.width() < 4 || shown.height() < 4)
        return;
    painter.save();
    painter.resetTransform();
    painter.setClipping(false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(palette().color(QPalette::Active, QPalette::Highlight), 2);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(shown).adjusted(1, 1, -1, -1));
    painter.restore();
}

} // namespace plotwerk
