// The plot drawn by two threads, each on half of the rows with its own
// engine, against DrawGraph on the whole image: the same bytes for a table
// of settings and sizes, with lines thin and wide, steep curves and texts
// across the rows where the halves meet, failures and the errors raised.
#include "formula/formula_engine.h"
#include "plot/banded_draw.h"
#include "plot/draw_graph.h"
#include "plot/qpainter_canvas.h"

#include <QtTest>

#include <cstring>
#include <exception>
#include <functional>
#include <typeinfo>

using namespace plotwerk;

namespace {

struct Case {
    QSize Size;
    int Dpi;
    PlotSettings Settings;
};

// The settings of a screen at dpi (font height in device pixels).
PlotSettings AtDpi(PlotSettings s, int dpi)
{
    s.Font.Height = s.Font.Height * dpi / 96;
    return s;
}

// Draws with `draw` on an image filled with a pattern first, so that a
// pixel either way leaves untouched shows; the type of what it raised, or
// empty.
QByteArray Draw(QImage& image, const std::function<void()>& draw)
{
    image.fill(0xFF123456);
    try {
        draw();
    } catch (const std::exception& e) {
        return typeid(e).name();
    }
    return {};
}

QString FirstDifference(const QImage& expected, const QImage& actual)
{
    for (int y = 0; y < expected.height(); ++y)
        if (std::memcmp(expected.constScanLine(y), actual.constScanLine(y),
                        std::size_t(expected.bytesPerLine())) != 0)
            for (int x = 0; x < expected.width(); ++x)
                if (expected.pixel(x, y) != actual.pixel(x, y))
                    return QString("at %1,%2: %3 instead of %4")
                        .arg(x)
                        .arg(y)
                        .arg(actual.pixel(x, y), 8, 16)
                        .arg(expected.pixel(x, y), 8, 16);
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Case)

class TstBandedDraw : public QObject {
    Q_OBJECT
private slots:
    void sameBytesAsOneThread_data();
    void sameBytesAsOneThread();
};

void TstBandedDraw::sameBytesAsOneThread_data()
{
    QTest::addColumn<Case>("c");
    const QSize fullHd(1920, 1080), uhd(3840, 2160);
    const PlotSettings plain;
    QTest::newRow("default, full HD, thin pen") << Case{fullHd, 96, AtDpi(plain, 96)};
    QTest::newRow("default, 4K at ratio 2, pen of 3") << Case{uhd, 192, AtDpi(plain, 192)};

    PlotSettings steep = plain;
    steep.Terms = {"tg(x)", "1/x", "ln(x)*40"};
    steep.MinX = -2;
    steep.MaxX = 2.5L;
    QTest::newRow("steep and failing, thin") << Case{fullHd, 96, AtDpi(steep, 96)};
    steep.LineThicknessMm = 0.6L; // 4 pixels: an even pen
    QTest::newRow("steep and failing, even pen") << Case{uhd, 192, AtDpi(steep, 192)};
    steep.LineThicknessMm = 3;
    QTest::newRow("steep, pen of 11, odd height") << Case{QSize(1001, 777), 96, AtDpi(steep, 96)};

    PlotSettings dense = plain;
    dense.StepX = 0.05L;
    dense.StepY = 0.125L;
    dense.MinY = -3;
    dense.MaxY = 17;
    dense.Font.Italic = true;
    dense.Font.Height = -15;
    dense.BackgroundColor = 0x00E0F0FF;
    dense.GridColor = 0x00808000;
    QTest::newRow("dense marks, axis off centre") << Case{fullHd, 96, AtDpi(dense, 96)};
    QTest::newRow("dense marks at 4K") << Case{uhd, 192, AtDpi(dense, 192)};

    PlotSettings bare = plain;
    bare.ShowValues = false;
    bare.GitterCheck = false;
    bare.DrawTermsCheck = false;
    bare.Terms = {"sin(", "x*x", ""};
    QTest::newRow("no values, grid or captions; a malformed term")
        << Case{QSize(640, 480), 96, AtDpi(bare, 96)};
    bare.ShowAchsen = false;
    QTest::newRow("no axes") << Case{QSize(640, 481), 96, AtDpi(bare, 96)};

    PlotSettings flat = plain;
    flat.MinY = flat.MaxY = 1;
    QTest::newRow("empty y range raises") << Case{QSize(300, 200), 96, AtDpi(flat, 96)};
    flat.ShowAchsen = false;
    QTest::newRow("empty y range without axes") << Case{QSize(300, 200), 96, AtDpi(flat, 96)};

    // Dashed derivatives and marks that cross the rows where the halves
    // meet (y = 0 lies there): the dashes' pattern runs on across them.
    PlotSettings analysed = plain;
    analysed.DerivativeTerms = {"3*x^2-2", "", "cos(x)*5"};
    analysed.Marks = {{0, 0, 0}, {1.5L, 0.2L, 1}, {-9.9L, 9.9L, 2}, {3, -0.1L, 2}};
    QTest::newRow("derivatives and marks") << Case{QSize(641, 481), 96, AtDpi(analysed, 96)};
    QTest::newRow("derivatives and marks at 4K") << Case{uhd, 192, AtDpi(analysed, 192)};

    // Curves crowded into the top rows or the bottom ones move the rows
    // where the halves meet far from the middle.
    PlotSettings high = plain;
    high.Terms = {"9.5", "9+sin(x*7)", "tg(x)"};
    high.LineThicknessMm = 2;
    QTest::newRow("curves at the top, wide pen") << Case{uhd, 192, AtDpi(high, 192)};
    high.Terms = {"-9.9", "-9-sin(x*7)", "-9.5+x/100"};
    QTest::newRow("curves at the bottom, wide pen") << Case{fullHd, 96, AtDpi(high, 96)};
    QTest::newRow("one row") << Case{QSize(50, 1), 96, AtDpi(plain, 96)};
    QTest::newRow("one pixel") << Case{QSize(1, 1), 96, AtDpi(plain, 96)};
    QTest::newRow("two rows, wide pen") << Case{QSize(300, 2), 192, AtDpi(plain, 192)};
}

void TstBandedDraw::sameBytesAsOneThread()
{
    QFETCH(Case, c);
    QImage expected(c.Size, QImage::Format_RGB32), actual(c.Size, QImage::Format_RGB32);
    TFormulaEngine engine, first;
    SecondBand second;
    const QByteArray expectedError = Draw(expected, [&] {
        QPainterCanvas canvas(expected, c.Dpi);
        DrawGraph(canvas, c.Settings, engine, c.Dpi, c.Size.width(), c.Size.height(), 0, 0);
    });
    // Again and again: the later frames find the engines' formulas already
    // set, and the rows where the bands meet and the columns where the
    // engines' parts meet move with the shares the first thread is given
    // (learnt from the frames before, so any shares must do).
    for (const double share : {0.5, 0.25, 0.75, 0.6}) {
        second.FirstShare = share;
        second.FirstColumnShare = 1 - share;
        const QByteArray actualError = Draw(
            actual, [&] { DrawGraphInBands(actual, c.Dpi, c.Settings, first, second, c.Dpi); });
        QCOMPARE(actualError, expectedError);
        const QString difference = FirstDifference(expected, actual);
        QVERIFY2(difference.isEmpty(),
                 qPrintable(QString("share %1: %2").arg(share).arg(difference)));
    }
}

QTEST_MAIN(TstBandedDraw)
#include "tst_banded_draw.moc"
