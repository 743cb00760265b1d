// A canvas that hands every operation to another one. Wrappers that watch
// or leave out some operations (counting strokes in tests, drawing without
// text in benchmarks, moving the drawing by an offset) override just those.
#pragma once

#include "plot/canvas.h"

namespace plotwerk {

class ForwardingCanvas : public Canvas {
public:
    explicit ForwardingCanvas(Canvas& inner) : FInner(inner) { }

    void SetPenWidth(int w) override { FInner.SetPenWidth(w); }
    int PenWidth() const override { return FInner.PenWidth(); }
    void SetPenColor(TColor c) override { FInner.SetPenColor(c); }
    void SetBrushColor(TColor c) override { FInner.SetBrushColor(c); }
    void SetTransparentText() override { FInner.SetTransparentText(); }
    void AssignFont(const PlotFont& f) override { FInner.AssignFont(f); }
    void SetFontColor(TColor c) override { FInner.SetFontColor(c); }
    void Rectangle(int l, int t, int r, int b) override { FInner.Rectangle(l, t, r, b); }
    void MoveTo(int x, int y) override { FInner.MoveTo(x, y); }
    void LineTo(int x, int y) override { FInner.LineTo(x, y); }
    void TextOut(int x, int y, const std::string& t) override { FInner.TextOut(x, y, t); }
    int TextWidth(const std::string& t) override { return FInner.TextWidth(t); }
    int TextHeight(const std::string& t) override { return FInner.TextHeight(t); }
    std::optional<SurfaceBounds> DrawableBounds() const override { return FInner.DrawableBounds(); }

protected:
    Canvas& Inner() { return FInner; }
    const Canvas& Inner() const { return FInner; }

private:
    Canvas& FInner;
};

} // namespace plotwerk
