// Plain rules of the program: the error box's full stop, the diagram size,
// the bitmap limit and the conversions of colours and fonts.
#include "app/error_box.h"
#include "settings/diagram_size.h"
#include "settings/qt_colors.h"
#include "settings/screen_density.h"

#include <QTest>

using namespace plotwerk;

// Checks plain functions with fixed inputs and results, with no main form involved. Most checks
// come as a pair of slots: Qt Test calls the one ending in _data to fill a table, then runs its
// partner once for each row. The partner's QFETCH must repeat the column's name and type exactly,
// or the row fails when it runs. The sizes build on each other: a wanted size in pixels, its
// device size at a pixel ratio, the logical size that holds it, and the limit on the bitmap.
class TstRules : public QObject {
    Q_OBJECT
private slots:
    void fullStop_data();
    void fullStop();
    void wantedSize_data();
    void wantedSize();
    void wantedDeviceSize_data();
    void wantedDeviceSize();
    void logicalSizeHoldsTheBitmap_data();
    void logicalSizeHoldsTheBitmap();
    void densityOfFontsAndFiles();
    void bitmapLimit_data();
    void bitmapLimit();
    void colourRoundTrip();
    void fontRoundTrip_data();
    void fontRoundTrip();
};

// The last character decides: a code above that of '.' (0x2E) gets a stop, the others do not. '-'
// (0x2D) and '/' (0x2F) are its direct neighbours and fix the boundary from both sides.
void TstRules::fullStop_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Gleitkomma-Division durch null"
                            << "Gleitkomma-Division durch null.";
    QTest::newRow("has one") << "Fertig."
                             << "Fertig.";
    QTest::newRow("exclamation sorts before") << "Achtung!"
                                              << "Achtung!";
    QTest::newRow("hyphen sorts before") << "a -"
                                         << "a -";
    QTest::newRow("slash sorts after") << "a/"
                                       << "a/.";
    QTest::newRow("digit") << "Fehler 7"
                           << "Fehler 7.";
    QTest::newRow("umlaut") << "zu groß"
                            << "zu groß.";
    // With no last character to look at, the text must stay empty rather than become a lone stop.
    QTest::newRow("empty") << ""
                           << "";
}

void TstRules::fullStop()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(WithFullStop(message), shown);
}

void TstRules::wantedSize_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<QSize>("scrollBox");
    QTest::addColumn<double>("widthMm");
    QTest::addColumn<double>("heightMm");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QSize>("wanted");
    QTest::newRow("automatic") << true << QSize(854, 428) << 150.0 << 150.0 << 96
                               << QSize(849, 423);
    // The 5 pixels are taken off without clamping: 3 - 5 = -2 and 5 - 5 = 0. Callers must
    // therefore cope with sizes of zero or less.
    QTest::newRow("automatic tiny") << true << QSize(3, 5) << 150.0 << 150.0 << 96 << QSize(-2, 0);
    // 150 / 25.39995 * 96 = 566.93, and the fraction is cut off, not rounded.
    QTest::newRow("150 mm at 96") << false << QSize(854, 428) << 150.0 << 150.0 << 96
                                  << QSize(566, 566);
    QTest::newRow("150 mm at 120")
        << false << QSize(854, 428) << 150.0 << 150.0 << 120 << QSize(708, 708);
    // The scroll box is an invalid QSize here, since a size in millimetres must not depend on it.
    QTest::newRow("1 mm at 96") << false << QSize() << 1.0 << 1.0 << 96 << QSize(3, 3);
    // The inch counts as 25.39995 mm. With 25.4 the width would come to 95.9998 and be cut to 95.
    QTest::newRow("exactly one inch")
        << false << QSize() << 25.39995 << 50.7999 << 96 << QSize(96, 192);
    // -3.78 becomes -3; rounding down would give -4.
    QTest::newRow("negative truncates toward zero")
        << false << QSize() << -1.0 << 0.0 << 96 << QSize(-3, 0);
    // The exact value is about 3779534.999, so both rounding and an inch of 25.4 mm (3779527)
    // would show up here.
    QTest::newRow("largest field value")
        << false << QSize() << 1000000.0 << 1.0 << 96 << QSize(3779534, 3);
}

void TstRules::wantedSize()
{
    QFETCH(bool, automatic);
    QFETCH(QSize, scrollBox);
    QFETCH(double, widthMm);
    QFETCH(double, heightMm);
    QFETCH(int, dpi);
    QFETCH(QSize, wanted);
    QCOMPARE(WantedDiagramSize(automatic, scrollBox, widthMm, heightMm, dpi), wanted);
}

void TstRules::wantedDeviceSize_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QSize>("wanted");
    // The automatic size keeps 5 logical pixels to the scroll box's edge
    // at every ratio; millimetres are converted at logical dpi x ratio.
    QTest::newRow("automatic at 1") << true << 1.0 << QSize(849, 423);
    QTest::newRow("automatic at 1.25") << true << 1.25 << QSize(1061, 528);
    QTest::newRow("automatic at 1.5") << true << 1.5 << QSize(1273, 634);
    QTest::newRow("automatic at 2") << true << 2.0 << QSize(1698, 846);
    QTest::newRow("150 mm at 1") << false << 1.0 << QSize(566, 566);
    QTest::newRow("150 mm at 1.25") << false << 1.25 << QSize(708, 708);
    QTest::newRow("150 mm at 1.5") << false << 1.5 << QSize(850, 850);
    // Converted at 192 dpi, 1133.86 is cut to 1133. Doubling the 566 pixels of ratio 1 would give
    // 1132, so the ratio has to go in before the cut.
    QTest::newRow("150 mm at 2") << false << 2.0 << QSize(1133, 1133);
}

void TstRules::wantedDeviceSize()
{
    QFETCH(bool, automatic);
    QFETCH(double, ratio);
    QFETCH(QSize, wanted);
    QCOMPARE(WantedDeviceSize(automatic, QSize(854, 428), 150, 150, ScreenDensity{96, ratio}),
             wanted);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    QCOMPARE((ScreenDensity{96, ratio}.DeviceDpi()), int(96 * ratio));
    // The paint box that holds it never exceeds the scroll box's client
    // area (4 pixels of border), so no scroll bar appears.
    if (automatic)
        QCOMPARE(LogicalSizeFor(wanted, ratio), QSize(849, 423));
}

// Sizes are divided by the ratio and rounded up, so that the last device pixel still has room:
// 1133 / 2 = 566.5 gives 567.
void TstRules::logicalSizeHoldsTheBitmap_data()
{
    QTest::addColumn<QSize>("device");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QSize>("logical");
    QTest::newRow("ratio 1") << QSize(566, 3) << 1.0 << QSize(566, 3);
    QTest::newRow("odd at 2") << QSize(1133, 1132) << 2.0 << QSize(567, 566);
    QTest::newRow("850 at 1.5") << QSize(850, 849) << 1.5 << QSize(567, 566);
    QTest::newRow("708 at 1.25") << QSize(708, 1) << 1.25 << QSize(567, 1);
    // Sizes of zero or less pass through unchanged; dividing and rounding up would turn -3 into
    // -1.
    QTest::newRow("empty and negative") << QSize(0, -3) << 2.0 << QSize(0, -3);
    QTest::newRow("largest") << QSize(7559068, 7) << 2.0 << QSize(3779534, 4);
}

void TstRules::logicalSizeHoldsTheBitmap()
{
    QFETCH(QSize, device);
    QFETCH(double, ratio);
    QFETCH(QSize, logical);
    QCOMPARE(LogicalSizeFor(device, ratio), logical);
}

void TstRules::densityOfFontsAndFiles()
{
    // Font heights are logical pixels: on the device as many device pixels
    // as they cover, rounded.
    const PlotFont font;
    QCOMPARE(FontAtDensity(font, {96, 1.0}).Height, -11);
    QCOMPARE(FontAtDensity(font, {96, 1.25}).Height, -14);
    // 11 * 1.5 = 16.5 rounds away from zero to 17, and the height keeps its negative sign.
    QCOMPARE(FontAtDensity(font, {96, 1.5}).Height, -17);
    QCOMPARE(FontAtDensity(font, {96, 2.0}).Height, -22);
    QCOMPARE(FontAtDensity(font, {96, 2.0}).Name, font.Name);
    // 96 / 0.0254 = 3779.53 is rounded up, unlike the diagram sizes, which are cut.
    QCOMPARE(DotsPerMetre(96), 3780);
    QCOMPARE(DotsPerMetre(144), 5669);
    QCOMPARE(DotsPerMetre(192), 7559);
}

// Two separate limits: 32767 pixels a side and 8192 * 8192 = 67108864 pixels in all. 32768 x 1
// breaks only the first, 8193 x 8192 only the second.
void TstRules::bitmapLimit_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("fits");
    QTest::newRow("maximised window") << QSize(1900, 950) << true;
    QTest::newRow("widest side") << QSize(32767, 100) << true;
    QTest::newRow("side too long") << QSize(32768, 1) << false;
    QTest::newRow("8192 square") << QSize(8192, 8192) << true;
    QTest::newRow("too many pixels") << QSize(8193, 8192) << false;
    QTest::newRow("1000000 mm") << QSize(3779534, 3779534) << false;
}

void TstRules::bitmapLimit()
{
    QFETCH(QSize, size);
    QFETCH(bool, fits);
    QCOMPARE(BitmapSizeFits(size), fits);
}

void TstRules::colourRoundTrip()
{
    // The last value has three different bytes, so a channel mixed up in just one direction
    // changes it.
    for (TColor c : {clBlack, clBlue, clRed, clSilver, TColor(0x563412)}) {
        QCOMPARE(FromQColor(ToQColor(c)), c);
    }
    // A round trip alone would still pass if both directions swapped red and blue; this fixed
    // value rules that out.
    QCOMPARE(ToQColor(clBlue), QColor(0, 0, 255));
}

// Points are the pixel height * 72 / dpi: 11 * 72 / 96 = 8.25 and 16 * 72 / 120 = 9.6. Fractions
// must survive, or the way back would miss the height.
void TstRules::fontRoundTrip_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<double>("points");
    QTest::newRow("default at 96") << -11 << 96 << 8.25;
    QTest::newRow("at 120") << -16 << 120 << 9.6;
    QTest::newRow("12 points") << -16 << 96 << 12.0;
}

void TstRules::fontRoundTrip()
{
    QFETCH(int, height);
    QFETCH(int, dpi);
    QFETCH(double, points);
    PlotFont font;
    font.Height = height;
    font.Italic = true;
    font.Color = clRed;
    const QFont shown = ToDialogFont(font, dpi);
    QCOMPARE(shown.pointSizeF(), points);
    // Bold is not set above, so this also relies on a new PlotFont being bold.
    QVERIFY(shown.bold() && shown.italic() && !shown.underline());
    // A QFont carries no colour, so the colour is handed back separately for the fonts to compare
    // equal.
    QCOMPARE(FromDialogFont(shown, dpi, clRed), font);
}

// QFont needs a GUI application object, which this main creates before the tests run.
QTEST_MAIN(TstRules)
#include "tst_rules.moc"
