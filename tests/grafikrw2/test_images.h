// Images for the GrafikRW2 tests and benchmark: a plot drawn the way the
// screen view draws one (grid, axes, three curves), and the DIB filled from
// an image by a copy loop of the test's own.
#pragma once

#include "grafikrw2/grafikrw2.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdint>

namespace grafikrw2_test {

// A plot on white ground; without smoothing it has a handful of colours,
// with smoothing (antialiased curves) several hundred.
inline QImage MakePlotImage(int width, int height, bool smooth = false)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, smooth);
    p.setPen(QPen(QColor(192, 192, 192), 1));
    for (int x = 0; x < width; x += 37)
        p.drawLine(x, 0, x, height - 1);
    for (int y = 0; y < height; y += 29)
        p.drawLine(0, y, width - 1, y);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(width / 2, 0, width / 2, height - 1);
    p.drawLine(0, height / 2, width - 1, height / 2);
    const QColor colours[] = {QColor(255, 0, 0), QColor(0, 128, 0), QColor(0, 0, 255)};
    for (int term = 0; term < 3; ++term) {
        QPainterPath path;
        for (int x = 0; x < width; ++x) {
            const double t = (x - width / 2.0) / (width / 8.0 + 1);
            const double v = term == 0   ? std::sin(t)
                             : term == 1 ? t * t / 8 - 1
                                         : std::tanh(t) * 0.8;
            const QPointF point(x, height / 2.0 - v * height / 4.0);
            if (x == 0)
                path.moveTo(point);
            else
                path.lineTo(point);
        }
        p.setPen(QPen(colours[term], 2));
        p.drawPath(path);
    }
    p.fillRect(QRect(3, 3, width / 5 + 1, height / 9 + 1), QColor(255, 255, 160));
    return image;
}

// A smooth colour field: far more than 256 colours.
inline QImage MakeGradientImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y,
                           qRgb(x * 255 / std::max(1, width - 1), y * 255 / std::max(1, height - 1),
                                (x + y) * 255 / std::max(1, width + height - 2)));
    return image;
}

// A DIB from newdib holding the image; the caller releases it with deldib.
inline TDibRecord DibFromImage(const QImage& image)
{
    TDibRecord dib = newdib(image.width(), image.height(), 24, 0, 0);
    if (!dib.Bits)
        return dib;
    const int stride = (image.width() * 3 + 3) / 4 * 4;
    auto* bits = static_cast<std::uint8_t*>(dib.Bits);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            std::uint8_t* p = bits + std::size_t(image.height() - 1 - y) * stride + 3 * x;
            p[0] = std::uint8_t(qBlue(c));
            p[1] = std::uint8_t(qGreen(c));
            p[2] = std::uint8_t(qRed(c));
        }
    return dib;
}

} // namespace grafikrw2_test
