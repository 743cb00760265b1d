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
    repeat_.setSingleShot(false);
    connect(&repeat_, &QTimer::timeout, this, &SpinButton::RepeatTick);
}

QSize SpinButton::sizeHint() const
{
    const int side = style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this);
    return {side, side};
}

SpinHalf SpinButton::HalfAt(const QPointF& pos) const
{
    return SpinHalfAt(static_cast<int>(std::floor(pos.x())),
                      static_cast<int>(std::floor(pos.y())), width(), height());
}

void SpinButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || pressed_ != SpinHalf::None) {
        event->ignore();
        return;
    }
    const SpinHalf half = HalfAt(event->position());
    if (half == SpinHalf::None)
        return;
    pressed_ = half;
    pointerOnPressed_ = true;
    update();
    repeat_.start(kSpinRepeatDelayMs);
    emit pressed();
    emit stepRequested(half == SpinHalf::Up ? 1 : -1);
}

void SpinButton::mouseMoveEvent(QMouseEvent* event)
{
    if (pressed_ == SpinHalf::None)
        return;
    const bool on = HalfAt(event->position()) == pressed_;
    if (on != pointerOnPressed_) {
        pointerOnPressed_ = on;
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
    repeat_.stop();
    if (pressed_ != SpinHalf::None) {
        pressed_ = SpinHalf::None;
        pointerOnPressed_ = false;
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
    if (pressed_ != SpinHalf::None && !window()->isActiveWindow())
        Release();
    if (pressed_ == SpinHalf::None) {
        repeat_.stop();
        return;
    }
    repeat_.setInterval(kSpinRepeatIntervalMs);
    if (pointerOnPressed_)
        emit stepRequested(pressed_ == SpinHalf::Up ? 1 : -1);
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
    upper.addPolygon(QPolygonF({r.topLeft(), QPointF(r.right() + 1, r.top()),
                                QPointF(r.left(), r.bottom() + 1)}));
    upper.closeSubpath();
    lower.addPolygon(QPolygonF({QPointF(r.right() + 1, r.top()),
                                QPointF(r.right() + 1, r.bottom() + 1),
                                QPointF(r.left(), r.bottom() + 1)}));
    lower.closeSubpath();

    if (pressed_ != SpinHalf::None && pointerOnPressed_) {
        p.save();
        p.setClipPath(pressed_ == SpinHalf::Up ? upper : lower);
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
    arrow.state |= pressed_ == SpinHalf::Up && pointerOnPressed_ ? QStyle::State_Sunken
                                                                 : QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_IndicatorSpinUp, &arrow, &p, this);
    arrow.initFrom(this);
    arrow.rect = QRect(r.right() - w, r.bottom() - h, w, h);
    arrow.state |= pressed_ == SpinHalf::Down && pointerOnPressed_ ? QStyle::State_Sunken
                                                                   : QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_IndicatorSpinDown, &arrow, &p, this);
}

} // namespace plotwerk
