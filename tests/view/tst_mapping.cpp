// The screen view's pixel mapping read back against what DrawGraph draws:
// for a table of formulas, ranges and sizes, every curve pixel drawn inside
// the plot reads back as the column's own x and a value within half a
// pixel of the value drawn there.
#include "formula/formula_engine.h"
#include "plot/curves.h"
#include "plot/draw_graph.h"
#include "support/recording_canvas.h"
#include "view/view_mapping.h"

#include <QtTest>

#include <cmath>

using namespace plotwerk;

class TstMapping : public QObject {
    Q_OBJECT
private slots:
    void readBackWithinHalfPixel_data();
    void readBackWithinHalfPixel();
    void devicePixelOfLogicalPosition_data();
    void devicePixelOfLogicalPosition();
    void continuousMappingMeetsColumns();
};

void TstMapping::readBackWithinHalfPixel_data()
{
    QTest::addColumn<QString>("term");
    QTest::addColumn<double>("minX");
    QTest::addColumn<double>("maxX");
    QTest::addColumn<double>("minY");
    QTest::addColumn<double>("maxY");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("cubic") << "x^3-3*x" << -3.0 << 3.0 << -5.0 << 5.0 << 600 << 400;
    QTest::newRow("cubic zero close up") << "x^3-3*x" << 1.7 << 1.75 << -0.2 << 0.2 << 853 << 427;
    QTest::newRow("sine, default view") << "sin(x)" << -10.0 << 10.0 << -10.0 << 10.0 << 854 << 428;
    QTest::newRow("root, half undefined")
        << "sqrt(x)" << -10.0 << 10.0 << -1.0 << 4.0 << 500 << 300;
    QTest::newRow("pole") << "1/x" << -2.0 << 2.0 << -20.0 << 20.0 << 401 << 200;
    QTest::newRow("odd ends") << "exp(x)" << -2.718281828 << 3.14159 << -1.5 << 23.0 << 777 << 333;
    QTest::newRow("far from zero")
        << "x/1000000" << 1000000.0 << 1000001.0 << 0.9999 << 1.0001 << 640 << 480;
    QTest::newRow("tiny values") << "x*x" << -0.001 << 0.001 << -0.0000001 << 0.000001 << 300
                                 << 200;
    QTest::newRow("one pixel high") << "x" << -1.0 << 1.0 << -1.0 << 1.0 << 50 << 1;
}

void TstMapping::readBackWithinHalfPixel()
{
    QFETCH(QString, term);
    QFETCH(double, minX);
    QFETCH(double, maxX);
    QFETCH(double, minY);
    QFETCH(double, maxY);
    QFETCH(int, width);
    QFETCH(int, height);
    PlotSettings settings;
    settings.Terms = {term.toStdString(), "", ""};
    settings.MinX = minX;
    settings.MaxX = maxX;
    settings.MinY = minY;
    settings.MaxY = maxY;
    settings.ShowAchsen = false;
    settings.DrawTermsCheck = false;
    settings.CurveColors[0] = 0x123456;
    TFormulaEngine engine;
    RecordingCanvas canvas;
    DrawGraph(canvas, settings, engine, 96, width, height, 0, 0);

    const ViewGeometry view = ViewGeometry::Of(settings, width, height);
    TFormulaEngine reference;
    PrepareVariables(reference);
    reference.SetFormula(term.toStdString());
    int checked = 0;
    for (const RecordedOp& op : canvas.Ops()) {
        if (op.Op != RecordedOp::Kind::Line || op.PenColor != 0x123456)
            continue;
        const int column = op.X2;
        const int row = op.Y2;
        const double x = view.ColumnX(column);
        // The x read back is the column's left edge, as far as a double
        // holds it.
        const double position = static_cast<double>((Extended(x) - settings.MinX) * width /
                                                    (settings.MaxX - settings.MinX));
        QVERIFY2(std::fabs(position - column) < 1e-6, qPrintable(QString::number(position)));
        std::array<Extended, 101> args{};
        args[0] = x;
        args[1] = Extended(0xC90FDAA22168C235p-62L);
        Extended value = 0;
        QVERIFY(reference.TryCalc(args, value));
        const double drawn = static_cast<double>(value);
        if (row < 0 || row >= height || drawn > maxY || drawn < minY)
            continue; // cut at the edge: not on the screen
        const double readBack = view.RowY(row);
        QVERIFY2(std::fabs(readBack - drawn) <= view.PixelHeight() / 2 * (1 + 1e-9),
                 qPrintable(QString("column %1 row %2: drawn %3, read %4")
                                .arg(column)
                                .arg(row)
                                .arg(drawn, 0, 'g', 17)
                                .arg(readBack, 0, 'g', 17)));
        ++checked;
    }
    // The table's curves cross most of their views.
    QVERIFY2(checked >= width / 4, qPrintable(QString::number(checked)));
}

void TstMapping::devicePixelOfLogicalPosition_data()
{
    QTest::addColumn<double>("logical");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("pixel");
    QTest::newRow("ratio 1") << 12.0 << 1.0 << 12;
    QTest::newRow("fraction at ratio 1") << 12.75 << 1.0 << 12;
    QTest::newRow("ratio 1.5") << 3.0 << 1.5 << 4;
    QTest::newRow("ratio 2, half pixel") << 3.5 << 2.0 << 7;
    QTest::newRow("left of the box") << -0.25 << 1.0 << -1;
}

void TstMapping::devicePixelOfLogicalPosition()
{
    QFETCH(double, logical);
    QFETCH(double, ratio);
    QFETCH(int, pixel);
    QCOMPARE(DevicePixel(logical, ratio), pixel);
}

void TstMapping::continuousMappingMeetsColumns()
{
    // At whole pixels the continuous mapping zoom and pan keep fixed is the
    // sampled one, and the value at a row's middle is that of the row.
    const ViewGeometry view{-2.5, 7.25, -1, 3, 390, 160};
    for (int c : {0, 1, 77, 389})
        QCOMPARE(view.XAt(c), view.ColumnX(c));
    for (int r : {0, 5, 159})
        QCOMPARE(view.YAt(r + 0.5), view.RowY(r));
    QCOMPARE(view.RowOf(view.RowY(42)), 42);
}

QTEST_APPLESS_MAIN(TstMapping)
#include "tst_mapping.moc"
