// What the window's export writes for given settings, made in the test the
// window's way: DrawGraph on the raster canvas over a 32-bit image at the
// screen's 96 dpi, then the export module's DIB copy and SaveDib.
#pragma once

#include "formula/decimal_separator.h"
#include "formula/formula_engine.h"
#include "grafikrw2/grafikrw2.h"
#include "output/export/dib_copy.h"
#include "plot/draw_graph.h"
#include "plot/qpainter_canvas.h"

#include <QFile>
#include <QImage>

inline QImage WindowBitmap(const plotwerk::PlotSettings& settings, QSize size, char separator)
{
    plotwerk::SetDecimalSeparator(separator);
    QImage bitmap(size, QImage::Format_RGB32);
    plotwerk::TFormulaEngine engine;
    {
        plotwerk::QPainterCanvas canvas(bitmap, 96);
        plotwerk::DrawGraph(canvas, settings, engine, 96, size.width(), size.height(), 0, 0);
    }
    plotwerk::SetDecimalSeparator('.');
    return bitmap;
}

// The file "Als Bild speichern..." writes for the bitmap with the format
// code, as bytes; empty when SaveDib fails.
inline QByteArray WindowExport(const QImage& bitmap, int formatCode, const QString& path)
{
    const TDibRecord dib = newdib(bitmap.width(), bitmap.height(), 24, 0, 0);
    plotwerk::CopyToDib(bitmap, dib);
    const bool saved = SaveDib(dib, QFile::encodeName(path).constData(), formatCode, 0) == 1;
    deldib(dib);
    QFile file(path);
    return saved && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
