// plotwerk-render's raster output against the window's export path: the
// same pixels for the same settings, and for the twelve formats of the
// image-file library the very same file.
#include "render_process.h"
#include "window_render.h"

#include "output/export/export_rules.h"
#include "plot/millimetres.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace plotwerk;

// Qt Test keeps the values of a data row by their meta type, so this registration lets
// PlotSettings serve as a column and be read back with QFETCH. The macro specialises a Qt
// template, hence its place at global scope with the qualified name.
Q_DECLARE_METATYPE(plotwerk::PlotSettings)

namespace {

// Expected pixel size of a plot given in millimetres, at the 96 dpi that the rows without --dpi
// count on.
QSize Millimetres(int w, int h) { return {MillimetresToPixels(w, 96), MillimetresToPixels(h, 96)}; }

} // namespace

// Each test makes the expected image or file in this process through the window's path, or states
// the expected property directly, and runs plotwerk-render as a child to compare. No member holds
// state and each test has its own temporary directory, so the tests don't depend on their order.
class TstRenderPixels : public QObject {
    Q_OBJECT

private slots:
    // Each row describes one plot twice: as command-line arguments, and as the PlotSettings they
    // must amount to. A setting missing from the arguments stays at its PlotSettings default, so
    // the rows also tie the tool's defaults to the window's.
    void sameAsWindowExport_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<PlotSettings>("settings");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<char>("separator");

        // With no arguments at all, the size has to come out as 150 x 150 mm and the separator as
        // '.'.
        QTest::newRow("defaults") << QStringList() << "C.UTF-8" << PlotSettings{}
                                  << Millimetres(150, 150) << '.';
        {
            PlotSettings s;
            s.MinX = -2.5L;
            s.MaxX = 7.5L;
            s.StepX = 0.5L;
            s.StepY = 2.5L;
            // Two -f options fill the first two of the three formulas; the third is expected to be
            // empty.
            s.Terms = {"x*0.5", "sin(x)", ""};
            QTest::newRow("German locale: point in numbers and formulas")
                << QStringList{"--x", "-2.5:7.5", "--step-x", "0.5",    "--step-y", "2.5",
                               "-f",  "x*0.5",    "-f",       "sin(x)", "--size",   "200x120mm"}
                << "de_DE.UTF-8" << s << Millimetres(200, 120) << '.';
        }
        {
            PlotSettings s;
            s.MinY = -1.5L;
            s.MaxY = 1.5L;
            s.StepY = 0.25L;
            // The formula is expected with the ',' just as typed, while the ranges and steps are
            // plain numbers by now: "0,25" has become 0.25.
            s.Terms = {"sin(x)*1,2", "", ""};
            QTest::newRow("--decimal-comma in the C locale")
                << QStringList{"--decimal-comma", "--y", "-1,5:1,5", "--step-y", "0,25", "-f",
                               "sin(x)*1,2"}
                << "C.UTF-8" << s << Millimetres(150, 150) << ',';
        }
        {
            PlotSettings s;
            // The larger end comes first and must stay there: sorting the ends would draw a
            // different plot from the window's.
            s.MinX = 10;
            s.MaxX = -10;
            s.MinY = 5;
            s.MaxY = -5;
            QTest::newRow("reversed ranges") << QStringList{"--x", "10:-10", "--y", "5:-5"}
                                             << "C.UTF-8" << s << Millimetres(150, 150) << '.';
        }
        {
            PlotSettings s;
            // ln(x) has no real value for x <= 0, 1/(x-1) has none at x = 1, and the root has none
            // beyond -4 and 4.
            s.Terms = {"ln(x)", "1/(x-1)", "sqrt(16-x^2)"};
            QTest::newRow("formulas failing at some points")
                << QStringList{"-f", "ln(x)", "-f", "1/(x-1)", "-f", "sqrt(16-x^2)"} << "C.UTF-8"
                << s << Millimetres(150, 150) << '.';
        }
        {
            PlotSettings s;
            // Only two colours are passed, so clRed checks the default of the third curve. The
            // arguments mix hex values and names, and "Orange" with its capital must give ff a5
            // 00.
            s.CurveColors = {RGBColor(0, 0x80, 0), RGBColor(0xff, 0xa5, 0), clRed};
            s.BackgroundColor = clBlack;
            s.AxesColor = clWhite;
            s.GridColor = RGBColor(0x40, 0x40, 0x40);
            s.LineThicknessMm = 1;
            s.Font.Name = "Liberation Sans";
            s.Font.Height = -16; // 12 points at 96 dpi
            // The font argument names italic but not bold, so bold has to end up off.
            s.Font.Bold = false;
            s.Font.Italic = true;
            s.DrawTermsCheck = false;
            QTest::newRow("colours, font, line width, pixel size, no terms")
                << QStringList{"--color1",     "#008000",
                               "--color2",     "Orange",
                               "--background", "black",
                               "--axes-color", "#FFFFFF",
                               "--grid-color", "#404040",
                               "--line-width", "1",
                               "--font",       "Liberation Sans,12,italic",
                               "--size",       "640x480px",
                               "--no-terms"}
                << "C.UTF-8" << s << QSize(640, 480) << '.';
        }
        {
            PlotSettings s;
            // A range of zero width must not be refused: the run has to succeed and draw what the
            // window draws.
            s.MinX = 3;
            s.MaxX = 3;
            s.ShowAchsen = false;
            QTest::newRow("equal x ends without axes")
                << QStringList{"--no-axes", "--x", "3:3"} << "C.UTF-8" << s << Millimetres(150, 150)
                << '.';
        }
        {
            PlotSettings s;
            s.ShowValues = false;
            s.GitterCheck = false;
            // An empty -f still takes up its place, so x^2/4 becomes the second formula, not the
            // first.
            s.Terms = {"", "x^2/4", ""};
            QTest::newRow("no values, no grid, first formula empty")
                << QStringList{"--no-values", "--no-grid", "-f", "", "-f", "x^2/4"} << "C.UTF-8"
                << s << Millimetres(150, 150) << '.';
        }
    }

    // The BMP is the window's export file byte for byte; the PNG holds the
    // window's bitmap pixel for pixel.
    void sameAsWindowExport()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, locale);
        QFETCH(PlotSettings, settings);
        QFETCH(QSize, size);
        QFETCH(char, separator);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());

        // One bitmap serves both comparisons: exported as BMP it gives the expected bytes, and
        // directly it gives the expected pixels of the PNG.
        const QImage bitmap = WindowBitmap(settings, size, separator);
        const QByteArray expected =
            WindowExport(bitmap, DIB_FORMAT_BMP, dir.filePath("window.bmp"));
        // An empty expectation could match an empty result and prove nothing.
        QVERIFY(!expected.isEmpty());

        const RenderRun bmp = RunRender(args + QStringList{"-o", dir.filePath("cli.bmp")}, locale);
        // The exit code means something only once the process has finished, so that is tested
        // first.
        QVERIFY2(bmp.Finished && bmp.ExitCode == 0, bmp.Err.constData());
        // A successful run must also be silent: even a warning on standard error fails the row.
        QVERIFY(bmp.Err.isEmpty());
        QVERIFY(FileBytes(dir.filePath("cli.bmp")) == expected);

        const RenderRun png = RunRender(args + QStringList{"-o", dir.filePath("cli.png")}, locale);
        QVERIFY2(png.Finished && png.ExitCode == 0, png.Err.constData());
        const QImage written(dir.filePath("cli.png"));
        QCOMPARE(written.size(), size);
        // QImage's == is false for images of different formats, and the PNG reader picks its own,
        // so the image is converted before comparing.
        QVERIFY(written.convertToFormat(QImage::Format_RGB32) == bitmap);
    }

    // Every format of the library: the file the window's export writes.
    // --margin frames the very image drawn without it: cut out of the
    // framed one at the border's offset it is the same to the pixel, the
    // border is the background, and the values cut at the diagram's left
    // edge without a border show whole in it.
    void marginFramesTheSameImage()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QStringList common{"--size", "60x40mm", "--x", "-3:3", "--background", "yellow"};
        QVERIFY(RunRender(common + QStringList{"-o", dir.filePath("plain.png")}).ExitCode == 0);
        const RenderRun run =
            RunRender(common + QStringList{"--margin", "5", "-o", dir.filePath("framed.png")});
        QVERIFY2(run.ExitCode == 0, run.Err.constData());
        const QImage plain =
            QImage(dir.filePath("plain.png")).convertToFormat(QImage::Format_RGB32);
        const QImage framed =
            QImage(dir.filePath("framed.png")).convertToFormat(QImage::Format_RGB32);
        // 5 * 96 / 25.4 is about 18.9, and the fraction is dropped.
        const int m = 18; // 5 mm at 96 dpi
        QCOMPARE(framed.size(), plain.size() + QSize(2 * m, 2 * m));
        QVERIFY(framed.copy(QRect(QPoint(m, m), plain.size())) == plain);
        const QRgb yellow = qRgb(255, 255, 0);
        // Counts the pixels in the left border that aren't background. Column 0 must be all
        // yellow, so whatever is counted lies in columns 1 to 17: the part of the values that
        // reaches out of the diagram.
        int inkLeft = 0;
        for (int y = 0; y < framed.height(); ++y) {
            QCOMPARE(framed.pixel(0, y), yellow);
            QCOMPARE(framed.pixel(framed.width() - 1, y), yellow);
            for (int x = 0; x < m; ++x)
                inkLeft += framed.pixel(x, y) != yellow;
        }
        QVERIFY2(inkLeft > 5, "the value at the diagram's left edge is cut");
    }

    void twelveFormatsAsTheLibraryWritesThem()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QImage bitmap = WindowBitmap(PlotSettings{}, QSize(300, 200), '.');
        // Format numbers start at 1 while the list of extensions starts at 0, hence the index - 1
        // below. The extensions carry their own dot.
        for (int index = 1; index <= ImageExtensions().size(); ++index) {
            const QString ext = ImageExtensions().at(index - 1);
            const QByteArray expected =
                WindowExport(bitmap, FormatCode(index), dir.filePath("window" + ext));
            QVERIFY2(!expected.isEmpty(), qPrintable(ext));
            const RenderRun run =
                RunRender({"--size", "300x200px", "-o", dir.filePath("cli" + ext)});
            QVERIFY2(run.ExitCode == 0, run.Err.constData());
            QVERIFY2(FileBytes(dir.filePath("cli" + ext)) == expected, qPrintable(ext));
        }
    }

    // "-o -" with --format writes the same bytes to standard output, and
    // upper-case extensions name the same format.
    void standardOutputAndUpperCase()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QImage bitmap = WindowBitmap(PlotSettings{}, QSize(200, 100), '.');
        const QByteArray tga = WindowExport(bitmap, DIB_FORMAT_TGA, dir.filePath("window.tga"));

        // "-" has no extension to tell the format from, so --format names it.
        const RenderRun toStdout = RunRender({"--size", "200x100px", "-o", "-", "--format", "tga"});
        QCOMPARE(toStdout.ExitCode, 0);
        QVERIFY(toStdout.Out == tga);

        // The format name is accepted with a leading dot and in capitals. The PNG is compared by
        // its pixels, not its bytes.
        const RenderRun png = RunRender({"--size", "200x100px", "-o", "-", "--format", ".PNG"});
        QCOMPARE(png.ExitCode, 0);
        QVERIFY(QImage::fromData(png.Out, "png").convertToFormat(QImage::Format_RGB32) == bitmap);

        const RenderRun upper = RunRender({"--size", "200x100px", "-o", dir.filePath("UP.TGA")});
        QCOMPARE(upper.ExitCode, 0);
        QVERIFY(FileBytes(dir.filePath("UP.TGA")) == tga);
    }

    // The image-file library, and the widget toolkit it brings, are loaded
    // only for its own formats: the dynamic loader's list of the files it
    // opened says which were.
    void imageLibraryOnlyForItsFormats_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("png") << ".png" << false;
        QTest::newRow("svg") << ".svg" << false;
        QTest::newRow("pdf") << ".pdf" << false;
        QTest::newRow("bmp") << ".bmp" << true;
        QTest::newRow("tif") << ".tif" << true;
    }
    void imageLibraryOnlyForItsFormats()
    {
        QFETCH(QString, extension);
        QFETCH(bool, loaded);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString trace = dir.filePath("loader");
        const RenderRun run =
            RunRender({"--size", "64x48px", "-o", dir.filePath("plot" + extension)},
                      QStringLiteral("C.UTF-8"), [&](QProcess&, QProcessEnvironment& env) {
                          // LD_DEBUG=files makes the glibc loader log the files it handles.
                          // LD_DEBUG_OUTPUT sends the log to a file instead of standard error and
                          // adds the process id to the name, which is why the logs are collected
                          // as "loader.*".
                          env.insert("LD_DEBUG", "files");
                          env.insert("LD_DEBUG_OUTPUT", trace);
                      });
        QVERIFY2(run.ExitCode == 0, run.Err.constData());
        QByteArray opened;
        for (const QString& name : QDir(dir.path()).entryList({"loader.*"}, QDir::Files))
            opened += FileBytes(dir.filePath(name));
        // Without this check an empty log would let the rows that expect no library pass. Qt's GUI
        // library is expected in every row, so its name shows that the log is real.
        QVERIFY2(opened.contains("file=") && opened.contains("libQt6Gui"),
                 "the loader wrote no list of the files it opened");
        // Compared with the flag in both directions: the BMP and TIFF rows must load both
        // libraries, the others neither.
        QCOMPARE(opened.contains("libGrafikRW2"), loaded);
        QCOMPARE(opened.contains("libQt6Widgets"), loaded);
    }

    // Other resolutions: the millimetres at that dpi, the font in whole
    // points as on a printer, and the resolution stated in the file.
    void resolutionOfRasterOutput()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const RenderRun run =
            RunRender({"--dpi", "300", "--size", "100x50mm", "-o", dir.filePath("hi.png")});
        QVERIFY2(run.ExitCode == 0, run.Err.constData());
        const QImage image(dir.filePath("hi.png"));
        QCOMPARE(image.size(), QSize(MillimetresToPixels(100, 300), MillimetresToPixels(50, 300)));
        // PNG states its resolution in dots per metre: 300 / 0.0254 is 11811 when rounded.
        QCOMPARE(image.dotsPerMeterX(), 11811); // 300 dpi
        QCOMPARE(image.dotsPerMeterY(), 11811);

        // The first caption line is as tall as 8 points at 300 dpi (33
        // pixels), not as the 11 screen pixels of the default font.
        const auto inkInRow = [&image](int y) {
            // Looks only at the first 60 columns, where the caption starts, and counts a pixel as
            // ink only if it is dark, so pale pixels don't join separate rows.
            for (int x = 0; x < 60; ++x)
                if (qGray(image.pixel(x, y)) < 64)
                    return true;
            return false;
        };
        int top = 0;
        // Finds the first unbroken run of inked rows, top inclusive and bottom exclusive. If there
        // is no ink in the first 60 rows, both end at 60, the height is 0 and the check below
        // fails.
        while (top < 60 && !inkInRow(top))
            ++top;
        int bottom = top;
        while (bottom < 120 && inkInRow(bottom))
            ++bottom;
        // 8 * 300 / 72 is about 33 pixels of font height, whose ink covers at least 20 rows; a
        // font of 11 pixels could not.
        QVERIFY2(top >= 10 && bottom - top >= 20,
                 qPrintable(QStringLiteral("%1..%2").arg(top).arg(bottom)));
    }
};

// The expected bitmaps contain text drawn in this process, and Qt's fonts need a GUI application
// object, which the guiless main would not create.
QTEST_MAIN(TstRenderPixels)
#include "tst_pixels.moc"
