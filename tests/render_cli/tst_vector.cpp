// plotwerk-render's vector output: a PDF whose page is the diagram at its
// true size, measured with poppler's tools, and an SVG with its size in
// millimetres that parses and looks like the raster output.
#include "render_process.h"
#include "support/prerequisite.h"

#include <QDomDocument>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

struct Tool {
    int ExitCode = -1;
    QByteArray Out;
};

Tool RunTool(const QString& name, const QStringList& args)
{
    QProcess process;
    process.start(name, args);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput()};
}

bool Yellow(QRgb c) { return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) < 80; }
bool Red(QRgb c) { return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80; }

// Centre of the run of red pixels along a row or a column, or -1.
double RedCentre(const QImage& image, bool alongRow, int at)
{
    const int n = alongRow ? image.width() : image.height();
    double sum = 0;
    int count = 0;
    for (int i = 0; i < n; ++i)
        if (Red(alongRow ? image.pixel(i, at) : image.pixel(at, i))) {
            sum += i;
            ++count;
        }
    return count ? sum / count : -1;
}

bool Ink(QRgb c) { return qRed(c) + qGreen(c) + qBlue(c) < 3 * 255 - 250; }

// Inks alike whatever their strength: an antialiased edge of a line, a
// blend of its colour with the white ground, is the line's ink.
bool SameInk(QRgb a, QRgb b)
{
    const auto ink = [](QRgb c, int channel) {
        const int r = 255 - qRed(c), g = 255 - qGreen(c), bl = 255 - qBlue(c);
        const double strongest = std::max({r, g, bl, 1});
        return (channel == 0 ? r : channel == 1 ? g : bl) / strongest;
    };
    double distance = 0;
    for (int channel = 0; channel < 3; ++channel)
        distance += std::abs(ink(a, channel) - ink(b, channel));
    return distance < 0.6;
}

// Share of a's ink pixels that have like ink in b within `radius` pixels.
double MatchedInk(const QImage& a, const QImage& b, int radius)
{
    long long ink = 0, matched = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb c = a.pixel(x, y);
            if (!Ink(c))
                continue;
            ++ink;
            bool found = false;
            for (int dy = -radius; dy <= radius && !found; ++dy)
                for (int dx = -radius; dx <= radius && !found; ++dx) {
                    const QPoint p(x + dx, y + dy);
                    found = b.rect().contains(p) && Ink(b.pixel(p)) && SameInk(c, b.pixel(p));
                }
            matched += found;
        }
    return ink ? double(matched) / ink : 0;
}

} // namespace

class TstRenderVector : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        PLOTWERK_REQUIRE(!QStandardPaths::findExecutable("pdfinfo").isEmpty() &&
                             !QStandardPaths::findExecutable("pdftoppm").isEmpty(),
                         QStringLiteral("poppler-utils (pdfinfo, pdftoppm) are not installed"));
    }

    // 150 x 100 mm measure 150 x 100 mm: the page box in points, and the
    // yellow ground reaching every edge of the page rasterised at 10 pixels
    // per millimetre, with the axes where x = 0 and y = 0 lie.
    void pdfPageIsTheDiagram()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString pdf = dir.filePath("plot.pdf");
        const RenderRun run = RunRender({"--size", "150x100mm", "--x", "-10:30", "--y", "-6:4",
                                         "--background", "yellow", "--axes-color", "red",
                                         "--no-values", "--no-terms", "-f", "", "-o", pdf});
        QVERIFY2(run.ExitCode == 0, run.Err.constData());

        const Tool info = RunTool("pdfinfo", {pdf});
        QCOMPARE(info.ExitCode, 0);
        QVERIFY2(info.Out.contains("Page size:       425.197 x 283.465 pts"), info.Out.constData());
        QVERIFY(info.Out.contains("Pages:           1"));

        QCOMPARE(
            RunTool("pdftoppm", {"-r", "254", "-png", "-singlefile", pdf, dir.filePath("page")})
                .ExitCode,
            0);
        const QImage page(dir.filePath("page.png"));
        QVERIFY(std::abs(page.width() - 1500) <= 1);
        QVERIFY(std::abs(page.height() - 1000) <= 1);
        const int w = page.width(), h = page.height();
        for (const QPoint p : {QPoint(0, 100), QPoint(w - 1, 100), QPoint(100, 0),
                               QPoint(100, h - 1), QPoint(0, h - 1), QPoint(w - 1, 0)})
            QVERIFY2(
                Yellow(page.pixel(p)),
                qPrintable(
                    QStringLiteral("%1,%2 %3").arg(p.x()).arg(p.y()).arg(page.pixel(p), 0, 16)));
        // x = 0 lies a quarter of the way across (37.5 mm), y = 0 at 4/10 of
        // the height from the top (40 mm).
        QVERIFY(std::abs(RedCentre(page, true, 100) - 375) <= 2);
        QVERIFY(std::abs(RedCentre(page, false, 100) - 400) <= 2);
    }

    // --margin: the page grows by the border on every side, the border is
    // the background, and the leftmost value "-3", cut at the diagram's edge
    // without a border, shows whole in it: ink left of the diagram. The
    // same for the SVG, rasterised by another program.
    void marginFramesTheDiagram_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("PDF") << "pdf";
        QTest::newRow("SVG") << "svg";
    }
    void marginFramesTheDiagram()
    {
        QFETCH(QString, format);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath("plot." + format);
        const RenderRun run = RunRender({"--size", "60x40mm", "--x", "-3:3", "--background",
                                         "yellow", "--margin", "5", "--no-terms", "-o", file});
        QVERIFY2(run.ExitCode == 0, run.Err.constData());
        // 10 pixels a millimetre: 70 x 50 mm.
        QImage page;
        if (format == "pdf") {
            const Tool info = RunTool("pdfinfo", {file});
            QVERIFY2(info.Out.contains("Page size:       198.425 x 141.732 pts"),
                     info.Out.constData());
            QCOMPARE(RunTool("pdftoppm",
                             {"-r", "254", "-png", "-singlefile", file, dir.filePath("page")})
                         .ExitCode,
                     0);
            page = QImage(dir.filePath("page.png"));
        } else {
            if (QStandardPaths::findExecutable("rsvg-convert").isEmpty())
                QSKIP("rsvg-convert (librsvg2-bin) is not installed");
            QCOMPARE(RunTool("xmllint", {"--noout", file}).ExitCode, 0);
            QCOMPARE(RunTool("rsvg-convert", {"--dpi-x", "254", "--dpi-y", "254", "-o",
                                              dir.filePath("page.png"), file})
                         .ExitCode,
                     0);
            page = QImage(dir.filePath("page.png"));
        }
        QVERIFY(std::abs(page.width() - 700) <= 1 && std::abs(page.height() - 500) <= 1);
        for (const QPoint p : {QPoint(2, 2), QPoint(page.width() - 3, page.height() - 3),
                               QPoint(25, 100), QPoint(100, 25)})
            QVERIFY(Yellow(page.pixel(p)));
        int inkLeftOfDiagram = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < 48; ++x)
                inkLeftOfDiagram += !Yellow(page.pixel(x, y));
        QVERIFY2(inkLeftOfDiagram > 5, "the value at the diagram's left edge is cut");
    }

    // Texts are text: the captions and the scale values can be extracted.
    void pdfTextsAreText()
    {
        PLOTWERK_REQUIRE(!QStandardPaths::findExecutable("pdftotext").isEmpty(),
                         QStringLiteral("pdftotext (poppler-utils) is not installed"));
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString pdf = dir.filePath("a4.pdf");
        const RenderRun run = RunRender({"--size", "210x297mm", "-o", pdf});
        QVERIFY2(run.ExitCode == 0, run.Err.constData());
        const Tool text = RunTool("pdftotext", {pdf, "-"});
        QCOMPARE(text.ExitCode, 0);
        QVERIFY2(text.Out.contains("y = sqrt(x)"), text.Out.constData());
        QVERIFY(text.Out.contains("y = (sin(x*pi)*cos(x*pi/2))*3"));
        QVERIFY(text.Out.contains("-7"));
        QVERIFY(RunTool("pdfinfo", {pdf}).Out.contains("595.276 x 841.89 pts"));
    }

    void svgSizeAndParse()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString svg = dir.filePath("plot.svg");
        const RenderRun run = RunRender({"--size", "150x100mm", "-o", svg});
        QVERIFY2(run.ExitCode == 0, run.Err.constData());

        QDomDocument document;
        QFile file(svg);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(document.setContent(&file));
        const QDomElement root = document.documentElement();
        QCOMPARE(root.tagName(), QStringLiteral("svg"));
        QCOMPARE(root.attribute("width"), QStringLiteral("150mm"));
        QCOMPARE(root.attribute("height"), QStringLiteral("100mm"));
        bool caption = false;
        const QDomNodeList texts = document.elementsByTagName("text");
        for (int i = 0; i < texts.size(); ++i)
            caption = caption || texts.at(i).toElement().text() == QStringLiteral("y = sqrt(x)");
        QVERIFY(caption);

        PLOTWERK_REQUIRE(!QStandardPaths::findExecutable("xmllint").isEmpty(),
                         QStringLiteral("xmllint (libxml2-utils) is not installed"));
        QProcess lint;
        lint.start("xmllint", {"--noout", svg});
        QVERIFY(lint.waitForFinished(60000));
        QCOMPARE(lint.exitCode(), 0);
        QVERIFY(lint.readAllStandardError().isEmpty());
    }

    // Rasterised at the screen's 96 dpi, the SVG shows what the raster
    // output shows, give or take the lines' true width and a pixel's
    // rounding. Texts stay out: the captions stand 10 device pixels from the
    // corner and the scale values a few device pixels beside their marks on
    // every surface (as on the printer), which is a fraction of a
    // millimetre here; so do the grid and marks with them. The texts are
    // checked as text above, the frame's places in the PDF.
    void svgLooksLikeRaster()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QStringList common{"--size", "150x100mm", "--x",        "-4:6",
                                 "--y",    "-3:5",      "--no-terms", "--no-values"};
        QVERIFY(RunRender(common + QStringList{"-o", dir.filePath("r.png")}).ExitCode == 0);
        QVERIFY(RunRender(common + QStringList{"-o", dir.filePath("v.svg")}).ExitCode == 0);
        const QImage raster = QImage(dir.filePath("r.png")).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(raster.size(), QSize(566, 377));

        QSvgRenderer renderer(dir.filePath("v.svg"));
        QVERIFY(renderer.isValid());
        QImage drawn(raster.size(), QImage::Format_RGB32);
        drawn.fill(Qt::white);
        {
            QPainter painter(&drawn);
            renderer.render(&painter, QRectF(0, 0, 150 / 25.4 * 96, 100 / 25.4 * 96));
        }
        const double rasterInSvg = MatchedInk(raster, drawn, 2);
        const double svgInRaster = MatchedInk(drawn, raster, 2);
        QVERIFY2(rasterInSvg > 0.97 && svgInRaster > 0.97,
                 qPrintable(QStringLiteral("%1 %2").arg(rasterInSvg).arg(svgInRaster)));

        // And a different plot does not pass for it.
        QVERIFY(
            RunRender(common + QStringList{"--x", "-6:4", "-o", dir.filePath("o.png")}).ExitCode ==
            0);
        const QImage other = QImage(dir.filePath("o.png")).convertToFormat(QImage::Format_RGB32);
        const double otherInSvg = MatchedInk(other, drawn, 2);
        QVERIFY2(otherInSvg < 0.9, qPrintable(QString::number(otherInSvg)));
    }
};

QTEST_MAIN(TstRenderVector)
#include "tst_vector.moc"
