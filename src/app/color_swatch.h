// A colour swatch: a rectangle filled with one colour setting and outlined
// in black; any mouse button on it asks for a new colour.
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

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TColor FBrushColor = clWhite;
};

} // namespace plotwerk
