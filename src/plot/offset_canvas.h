// A canvas whose origin lies elsewhere on another: everything drawn on it,
// texts at fixed places included, lands moved by the offset. A border
// around the diagram (plotwerk-render --margin) is drawn this way, so the
// diagram and all its positions stay as they are, only framed.
#pragma once

#include "plot/forwarding_canvas.h"

namespace plotwerk {

class OffsetCanvas : public ForwardingCanvas {
public:
    OffsetCanvas(Canvas& inner, int dx, int dy) : ForwardingCanvas(inner), FDx(dx), FDy(dy) { }

    void Rectangle(int l, int t, int r, int b) override
    {
        Inner().Rectangle(l + FDx, t + FDy, r + FDx, b + FDy);
    }
    void MoveTo(int x, int y) override { Inner().MoveTo(x + FDx, y + FDy); }
    void LineTo(int x, int y) override { Inner().LineTo(x + FDx, y + FDy); }
    void TextOut(int x, int y, const std::string& t) override
    {
        Inner().TextOut(x + FDx, y + FDy, t);
    }
    std::optional<SurfaceBounds> DrawableBounds() const override
    {
        std::optional<SurfaceBounds> bounds = Inner().DrawableBounds();
        if (bounds)
            *bounds = {bounds->Left - FDx, bounds->Top - FDy, bounds->Right - FDx,
                       bounds->Bottom - FDy};
        return bounds;
    }

private:
    int FDx, FDy;
};

} // namespace plotwerk
