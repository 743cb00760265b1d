// The SVG canvas and its document: short path data, shapes of one style
// gathered into one element only where that changes nothing that shows,
// and the default plot small, with each curve one path and nothing off the
// surface in the file.
#include "formula/formula_engine.h"
#include "output/svg/svg_layers.h"
#include "output/svg/svg_path_data.h"
#include "output/svg/svg_plot.h"

#include <QDomDocument>
#include <QTest>

using namespace plotwerk;

namespace {

struct Segment {
    double X0, Y0, X1, Y1;
};

} // namespace

Q_DECLARE_METATYPE(std::vector<Segment>)

class TstSvgDocument : public QObject {
    Q_OBJECT

private slots:
    void numbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 3000.0 << "3000";
        QTest::newRow("negative") << -12.0 << "-12";
        QTest::newRow("half") << 0.5 << "0.5";
        QTest::newRow("two decimals") << 1.234 << "1.23";
        QTest::newRow("rounds up to whole") << 6.999 << "7";
        QTest::newRow("no minus zero") << -0.001 << "0";
        QTest::newRow("trailing zero") << -7.10 << "-7.1";
    }
    void numbers()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(SvgNumber(value)), text);
    }

    void pathData_data()
    {
        QTest::addColumn<std::vector<Segment>>("segments");
        QTest::addColumn<QString>("d");
        QTest::newRow("a run continues without a move")
            << std::vector<Segment>{{0, 0, 10, 5}, {10, 5, 13, 3}, {13, 3, 17, 3}, {17, 3, 17, -4}}
            << "M0 0l10 5 3-2h4v-7";
        QTest::newRow("a gap starts a new run")
            << std::vector<Segment>{{0, 0, 10, 0}, {20, 0, 30, 0}} << "M0 0h10M20 0h10";
        QTest::newRow("fractions")
            << std::vector<Segment>{{0.5, 0.5, 10.5, 3.25}} << "M0.5 0.5l10 2.75";
    }
    void pathData()
    {
        QFETCH(std::vector<Segment>, segments);
        QFETCH(QString, d);
        SvgPathData data;
        for (const Segment& s : segments)
            data.Segment(s.X0, s.Y0, s.X1, s.Y1);
        QCOMPARE(QString::fromStdString(data.Text()), d);
    }

    // A shape joins the earlier element of its style only past shapes it
    // does not touch; else it starts a new element above them.
    void gathering()
    {
        SvgLayers layers;
        const std::string grey = "stroke=\"grey\"", black = "stroke=\"black\"";
        layers.Stroke(grey, 0, 0, 0, 100, {-5, -5, 5, 105});
        layers.Stroke(black, 50, 0, 50, 10, {45, -5, 55, 15});
        layers.Stroke(grey, 100, 0, 100, 100, {95, -5, 105, 105}); // joins the first
        layers.Stroke(grey, 40, 5, 60, 5, {35, 0, 65, 10});        // crosses the black one
        QCOMPARE(QString::fromStdString(layers.Elements()),
                 QStringLiteral("<path stroke=\"grey\" d=\"M0 0v100M100 0v100\"/>\n"
                                "<path stroke=\"black\" d=\"M50 0v10\"/>\n"
                                "<path stroke=\"grey\" d=\"M40 5h20\"/>\n"));
    }

    // The default 150 × 100 mm plot: no larger than 160 kB, each of the
    // three curves one path, grid and marks a few paths, texts grouped.
    void defaultPlotIsCompact()
    {
        TFormulaEngine engine;
        const QByteArray svg = PlotSvg(PlotSettings{}, engine, QSize(3000, 2000), 0, 96, 508);
        QVERIFY2(svg.size() <= 160000, qPrintable(QString::number(svg.size())));
        QDomDocument document;
        QVERIFY(document.setContent(svg));
        const QDomElement root = document.documentElement();
        QCOMPARE(root.attribute("width"), QStringLiteral("150mm"));
        QCOMPARE(root.attribute("viewBox"), QStringLiteral("0 0 3000 2000"));

        const QDomNodeList paths = document.elementsByTagName("path");
        QVERIFY2(paths.size() <= 12, qPrintable(QString::number(paths.size())));
        int blue = 0, red = 0;
        for (int i = 0; i < paths.size(); ++i) {
            const QString stroke = paths.at(i).toElement().attribute("stroke");
            blue += stroke == QStringLiteral("#0000ff");
            red += stroke == QStringLiteral("#ff0000");
        }
        QCOMPARE(blue, 1);
        QCOMPARE(red, 1);
        QCOMPARE(document.elementsByTagName("text").size(), 43);
        QVERIFY(document.elementsByTagName("g").size() <= 3);
    }

    // Points where a term is undefined stand far off the plot; none of them
    // reaches the file, and the font list ends in a generic family.
    void farPointsClippedAndFontsFallBack()
    {
        PlotSettings s;
        s.Terms = {"1/x", "ln(x)", ""};
        TFormulaEngine engine;
        const QByteArray svg = PlotSvg(s, engine, QSize(600, 400), 0, 96, 508);
        QDomDocument document;
        QVERIFY(document.setContent(svg));
        QVERIFY(!svg.contains("e+"));
        QVERIFY(!svg.contains("100000"));
        const QDomNodeList groups = document.elementsByTagName("g");
        QVERIFY(groups.size() >= 1);
        const QString families = groups.at(0).toElement().attribute("font-family");
        QVERIFY2(families.startsWith("'Courier New'") && families.endsWith(", monospace"),
                 qPrintable(families));
    }
};

QTEST_MAIN(TstSvgDocument)
#include "tst_svg_document.moc"
