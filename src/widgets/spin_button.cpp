// The diagonally split spin button of a numeric field.
#include "widgets/spin_button.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOption>

#include <cmath>

namespace plotwerk {

SpinButton::SpinButton(QWidget* parent) : QWidget(parent)
{
    // The field's line edit keeps the focus; a press hands it there itself.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    setAccessibleName(tr("Auf/Ab"));
    FRepeat.setSingleShot(false);
    connect(&FRepeat, &QTimer::timeout, this, &SpinButton::RepeatTick);
}

QSize SpinButton::sizeHint() const
{
    const int side = style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this);
    return {side, side};
}

SpinHalf SpinButton::HalfAt(const QPointF& pos) const
{
    return SpinHalfAt(static_cast<int>(std::floor(pos.x())), static_cast<int>(std::floor(pos.y())),
                      width(), height());
}

void SpinButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || FPressed != SpinHalf::None) {
        event->ignore();
        return;
    }
    const SpinHalf half = HalfAt(event->position());
    if (half == SpinHalf::None)
        return;
    FPressed = half;
    FPointerOnPressed = true;
    update();
    FRepeat.start(kSpinRepeatDelayMs);
    emit pressed();
    emit stepRequested(half == SpinHalf::Up ? 1 : -1);
}

void SpinButton::mouseMoveEvent(QMouseEvent* event)
{
    if (FPressed == SpinHalf::None)
        return;
    const bool on = HalfAt(event->position()) == FPressed;
    if (on != FPointerOnPressed) {
        FPointerOnPressed = on;
        update();
    }
}

void SpinButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Release();
}

void SpinButton::changeEvent(QEvent* event)
{
    // A button that gets disabled mid-press gets no release.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        Release();
    QWidget::changeEvent(event);
}

void SpinButton::Release()
{
    FRepeat.stop();
    if (FPressed != SpinHalf::None) {
        FPressed = SpinHalf::None;
        FPointerOnPressed = false;
        update();
    }
}

void SpinButton::hideEvent(QHideEvent* event)
{
    Release();
    QWidget::hideEvent(event);
}

void SpinButton::RepeatTick()
{
    // A modal box opened by a step (an error from the redraw) takes the
    // release away from us; a window that lost the activation stops repeating.
    if (FPressed != SpinHalf::None && !window()->isActiveWindow())
        Release();
    if (FPressed == SpinHalf::None) {
        FRepeat.stop();
        return;
    }
    FRepeat.setInterval(kSpinRepeatIntervalMs);
    if (FPointerOnPressed)
        emit stepRequested(FPressed == SpinHalf::Up ? 1 : -1);
}

void SpinButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    QStyleOptionButton face;
    face.initFrom(this);
    face.rect = r;
    face.state |= QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &face, &p, this);

    // The triangles either side of the diagonal from lower left to upper right.
    QPainterPath upper, lower;
    upper.addPolygon(QPolygonF(
        {r.topLeft(), QPointF(r.right() + 1, r.top()), QPointF(r.left(), r.bottom() + 1)}));
    upper.closeSubpath();
    lower.addPolygon(
        QPolygonF({QPointF(r.right() + 1, r.top()), QPointF(r.right() + 1, r.bottom() + 1),
                   QPointF(r.left(), r.bottom() + 1)}));
    lower.closeSubpath();

    if (FPressed != SpinHalf::None && FPointerOnPressed) {
        p.save();
        p.setClipPath(FPressed == SpinHalf::Up ? upper : lower);
        QStyleOptionButton sunken = face;
        sunken.state = (face.state & ~QStyle::State_Raised) | QStyle::State_Sunken;
        style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &sunken, &p, this);
        // Styles that draw a pressed face like a raised one still show which
        // half is held.
        QColor shade = palette().color(QPalette::Dark);
        shade.setAlpha(60);
        p.fillRect(r, shade);
        p.restore();
    }

    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(QPointF(r.left(), r.bottom() + 1), QPointF(r.right() + 1, r.top()));

    // Each arrow sits in the corner quarter of its own half.
    const int w = r.width() / 2, h = r.height() / 2;
    QStyleOption arrow;
    arrow.initFrom(this);
    arrow.rect = QRect(r.left() + 1, r.top() + 1, w, h);
    arrow.state |=
        FPressed == SpinHalf::Up && FPointerOnPressed ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_IndicatorSpinUp, &arrow, &p, this);
    arrow.initFrom(this);
    arrow.rect = QRect(r.right() - w, r.bottom() - h, w, h);
    arrow.state |= FPressed == SpinHalf::Down && FPointerOnPressed ? QStyle::State_Sunken
                                                                   : QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_IndicatorSpinDown, &arrow, &p, this);
}

} // namespace plotwerk
