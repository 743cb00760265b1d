// The widget the plot is shown on: it has no content of its own and hands
// every paint to its owner, which copies the off-screen bitmap onto it.
// While it has the keyboard focus it shows a focus frame over the plot,
// on the screen only: the bitmap, prints and exports never hold it.
#pragma once

#include <QWidget>

#include <functional>

class QPainter;

namespace plotwerk {

class PlotPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit PlotPaintBox(QWidget* parent = nullptr);

    std::function<void(QPainter&)> OnPaint;
    // Drawn over the plot after OnPaint, on the screen only (the trace's
    // ring).
    std::function<void(QPainter&)> OnOverlay;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void PaintFocusFrame(QPainter& painter);
};

} // namespace plotwerk
