// The square spin button at the right end of a numeric field, split along
// its diagonal: a left press on the upper-left half steps up, on the
// lower-right half down, and a held half repeats while the pointer stays on it.
#pragma once

#include "widgets/spin_rules.h"

#include <QTimer>
#include <QWidget>

namespace plotwerk {

class SpinButton : public QWidget {
    Q_OBJECT

public:
    explicit SpinButton(QWidget* parent = nullptr);

    // The half held down by the left button, None while released.
    SpinHalf PressedHalf() const { return FPressed; }
    // Whether a held half is waiting for its next repetition, and how long.
    bool Repeating() const { return FRepeat.isActive(); }
    int RepeatInterval() const { return FRepeat.interval(); }

    QSize sizeHint() const override;

public slots:
    // Called by the repeat timer; steps again if the pointer is still on
    // the pressed half. Public so that a test can play the timer's part.
    void RepeatTick();

signals:
    // A left press arrived; sent before the first step.
    void pressed();
    // +1 for a step up, -1 for a step down.
    void stepRequested(int direction);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    SpinHalf HalfAt(const QPointF& pos) const;
    void Release();

    SpinHalf FPressed = SpinHalf::None;
    bool FPointerOnPressed = false;
    QTimer FRepeat;
};

} // namespace plotwerk
