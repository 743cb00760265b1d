// A colour swatch: a rectangle filled with one colour setting and outlined
// in black; any mouse button on it asks for a new colour, and so do Space
// and Enter when it has the keyboard focus. It takes the focus from the Tab
// key only, so a click leaves the focus where it was.
#pragma once

#include "plot/color.h"

#include <QWidget>

namespace plotwerk {

class ColorSwatch : public QWidget {
    Q_OBJECT
    Q_PROPERTY(uint brushColor READ BrushColor WRITE SetBrushColor)
public:
    explicit ColorSwatch(QWidget* parent = nullptr);

    TColor BrushColor() const { return FBrushColor; }
    void SetBrushColor(TColor color);

signals:
    void mouseDown();
    // Space or Enter on the focused swatch, or a screen reader's press.
    void activated();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TColor FBrushColor = clWhite;
};

} // namespace plotwerk
