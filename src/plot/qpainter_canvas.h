// The canvas over the toolkit's painter: a raster image that is the screen,
// or any painter (printer, PDF) as a vector surface.
#pragma once

#include "plot/canvas.h"
#include "plot/pixel_raster.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include <memory>
#include <optional>

namespace plotwerk {

class QPainterCanvas : public Canvas {
public:
    // Raster surface that is the screen: a font of height -h is h pixels
    // high. Lines, boxes and fills are rasterised straight into the image
    // (converted to Format_RGB32 first unless it is a 32-bit format); the
    // painter draws only text.
    QPainterCanvas(QImage& image, int screenDpi);
    // The same surface drawn on rows rowBegin to rowEnd - 1 only: every
    // pixel there comes out as on the whole surface, the others stay.
    // Several canvases may draw one picture in parts, each on its own
    // QImage over the same pixels.
    QPainterCanvas(QImage& image, int screenDpi, int rowBegin, int rowEnd);
    // Vector surface: the painter draws everything, in its current logical
    // coordinates; the font carries over in whole points to deviceDpiY.
    QPainterCanvas(QPainter& painter, int screenDpi, int deviceDpiY);
    ~QPainterCanvas() override;
    QPainterCanvas(const QPainterCanvas&) = delete;
    QPainterCanvas& operator=(const QPainterCanvas&) = delete;

    void SetPenWidth(int width) override;
    int PenWidth() const override { return FPenWidth; }
    void SetPenColor(TColor color) override { FPenColor = color; }
    void SetBrushColor(TColor color) override { FBrushColor = color; }
    void SetTransparentText() override { FTransparentText = true; }
    void AssignFont(const PlotFont& font) override;
    void SetFontColor(TColor color) override { FFont.Color = color; }
    void Rectangle(int left, int top, int right, int bottom) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, const std::string& text) override;
    int TextWidth(const std::string& text) override;
    int TextHeight(const std::string& text) override;
    // The image, or the painter's device in its logical coordinates.
    std::optional<SurfaceBounds> DrawableBounds() const override;

    // The toolkit font in use, as resolved for this surface.
    const QFont& CurrentQFont() const { return FQFont; }

private:
    void ApplyFont();
    void VectorLine(double x0, double y0, double x1, double y1);
    void FlushRun();

    QPainter* FPainter = nullptr;
    std::unique_ptr<QPainter> FOwnPainter;
    bool FRaster = false;
    PixelSurface FSurface;
    QRectF FBounds; // the surface in painter coordinates
    int FScreenDpi = 96, FDeviceDpiY = 96;

    int FPenWidth = 1;
    TColor FPenColor = clBlack;
    TColor FBrushColor = clWhite;
    bool FTransparentText = false;
    PlotFont FFont;
    QFont FQFont;
    std::optional<QFontMetrics> FMetrics;
    int FX = 0, FY = 0;
    // Joined lines of one pen, drawn as one polyline: a curve is thousands
    // of one-column steps, and a vector device stores and compresses each
    // drawing call separately.
    QPolygonF FRun;
    QPen FRunPen;
};

} // namespace plotwerk
