// Measures real PDF output with poppler's tools: pdfinfo for the page, and
// pdftoppm for a grey raster in which the ink's bounding box shows where
// the print command put the plot.
#pragma once

#include "formula/formula_engine.h"
#include "output/print/plot_printer.h"
#include "plot/plot_settings.h"

#include <QFile>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace plotwerk::test {

// The diagram as a black fill and nothing outside it, so that the ink on
// the page is exactly where the print command put the plot: a black ground
// with no axes, grid, curves or captions.
inline PlotSettings FilledDiagram()
{
    PlotSettings settings;
    settings.Terms = {"", "", ""};
    settings.BackgroundColor = clBlack;
    settings.LineThicknessMm = 0;
    settings.ShowAchsen = false;
    settings.GitterCheck = false;
    settings.DrawTermsCheck = false;
    return settings;
}

// Settings DrawGraph fails on once the ground is drawn: the y range is
// empty, so placing the x axis divides by zero.
inline PlotSettings FailingDiagram()
{
    PlotSettings settings = FilledDiagram();
    settings.ShowAchsen = true;
    settings.MinY = settings.MaxY = 10;
    return settings;
}

// The filled diagram printed the way "Drucken" prints.
inline void PrintFilled(PlotPrinter& printer, const DiagramSize& size)
{
    TFormulaEngine engine;
    printer.Print(size, 96, FilledDiagram(), engine);
}

inline QString Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

inline QString PdfInfo(const QString& pdf) { return Run(QStringLiteral("pdfinfo"), {pdf}); }

// The page size in points as pdfinfo reports it; empty when unreadable.
inline QSizeF PdfPageSizePt(const QString& pdf)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"))
            .match(PdfInfo(pdf));
    if (!match.hasMatch())
        return {};
    return {match.captured(1).toDouble(), match.captured(2).toDouble()};
}

// A grey page as pdftoppm writes it (binary PGM), one byte a pixel.
struct GreyPage {
    int Width = 0, Height = 0;
    QByteArray Pixels;
};

// Without anti-aliasing a pixel is inked exactly when its centre lies in
// the shape, so edges come out to the device pixel.
inline GreyPage Rasterise(const QString& pdf, int dpi)
{
    // Beside the system's temporary files, not the PDF, which may sit on a
    // file system too small for the raster.
    const QTemporaryDir scratch;
    const QString prefix = scratch.filePath(QStringLiteral("raster"));
    Run(QStringLiteral("pdftoppm"), {"-r", QString::number(dpi), "-gray", "-aa", "no", "-aaVector",
                                     "no", "-singlefile", pdf, prefix});
    QFile file(prefix + QStringLiteral(".pgm"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    GreyPage page;
    QByteArray text = file.readLine();
    text += file.readLine();
    text += file.readLine();
    QTextStream header(text);
    QString magic;
    int maxValue = 0;
    header >> magic >> page.Width >> page.Height >> maxValue;
    page.Pixels = file.readAll();
    if (magic != QLatin1String("P5") || maxValue != 255 ||
        page.Pixels.size() != qsizetype(page.Width) * page.Height)
        return {};
    return page;
}

inline QRect InkBounds(const GreyPage& page)
{
    int left = page.Width, top = page.Height, right = -1, bottom = -1;
    for (int y = 0; y < page.Height; ++y)
        for (int x = 0; x < page.Width; ++x)
            if (uchar(page.Pixels[qsizetype(y) * page.Width + x]) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Distances of the ink from the sheet's four edges, and its size, in mm.
struct InkMm {
    double Left = -1, Top = -1, Right = -1, Bottom = -1, Width = -1, Height = -1;
};

inline InkMm MeasureInkMm(const QString& pdf, int dpi)
{
    const GreyPage page = Rasterise(pdf, dpi);
    const QRect ink = InkBounds(page);
    if (page.Width == 0 || !ink.isValid())
        return {};
    const double mm = 25.4 / dpi;
    return {ink.left() * mm,
            ink.top() * mm,
            (page.Width - 1 - ink.right()) * mm,
            (page.Height - 1 - ink.bottom()) * mm,
            ink.width() * mm,
            ink.height() * mm};
}

// Where the ink of an A4 sheet should lie, in mm from its top-left corner,
// against where it does, measured at 300 dpi (one pixel is 0.085 mm):
// empty when the page is A4 and every edge is within 0.15 mm, else what
// was seen.
inline QString InkMismatchOnA4(const QString& pdf, double left, double top, double width,
                               double height)
{
    constexpr int kRasterDpi = 300;
    constexpr double kToleranceMm = 0.15;
    const QSizeF page = PdfPageSizePt(pdf);
    if (page != QSizeF(595, 842))
        return QStringLiteral("page of %1 x %2 pt, not A4").arg(page.width()).arg(page.height());
    const InkMm ink = MeasureInkMm(pdf, kRasterDpi);
    const auto near = [](double measured, double expected) {
        return qAbs(measured - expected) <= kToleranceMm;
    };
    if (near(ink.Left, left) && near(ink.Top, top) && near(ink.Width, width) &&
        near(ink.Height, height))
        return {};
    return QStringLiteral("left %1, top %2, width %3, height %4 mm")
        .arg(ink.Left)
        .arg(ink.Top)
        .arg(ink.Width)
        .arg(ink.Height);
}

} // namespace plotwerk::test
