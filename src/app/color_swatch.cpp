// The colour swatch widget.
#include "app/color_swatch.h"

#include "app/qt_colors.h"

#include <QMouseEvent>
#include <QPainter>

namespace plotwerk {

ColorSwatch::ColorSwatch(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void ColorSwatch::SetBrushColor(TColor color)
{
    FBrushColor = color;
    update();
}

void ColorSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(FBrushColor));
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ColorSwatch::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit mouseDown();
}

} // namespace plotwerk
