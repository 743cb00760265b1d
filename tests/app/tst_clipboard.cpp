// "Diagramm kopieren" seen from another program: on a private X server the
// program is asked through AT-SPI to copy, and xclip, a real X clipboard
// client, finds the three forms and each one readable by its own tools.
#include "atspi_session.h"

#include <QImage>
#include <QRegularExpression>
#include <QTest>

using plotwerk::test::AtspiSession;
using plotwerk::test::Child;
using plotwerk::test::WaitFor;

// The single case runs as one sequence: the PNG is read first, and its pixel width is then the
// measure for the SVG and the PDF.
class TstClipboard : public QObject {
    Q_OBJECT
private slots:
    void copyOffersPngSvgAndPdf();
};

void TstClipboard::copyOffersPngSvgAndPdf()
{
    const QString program = qEnvironmentVariable("PLOTWERK_EXECUTABLE");
    QVERIFY2(QFile::exists(program), "PLOTWERK_EXECUTABLE must name the built program");
    QString missing = AtspiSession::Missing();
    const QString tools =
        plotwerk::test::XSession::MissingTools({"xclip", "xmllint", "rsvg-convert", "pdfinfo"});
    QVERIFY2(missing.isEmpty() && tools.isEmpty(), qPrintable(missing + " " + tools));
    AtspiSession session;
    QVERIFY(session.Ready());
    const auto plotwerk = session.Start(program);
    QVERIFY(WaitFor(
        [&] {
            return !AtspiSession::Find(session.Tree("Plotwerk"), "Diagramm")["description"]
                        .toString()
                        .isEmpty();
        },
        30000));
    QVERIFY(session.Act("Plotwerk", "Diagramm kopieren", "Press"));

    // Every call starts a new xclip in the session's environment, so it asks the private server.
    // An X selection is delivered by its owner on request, so the program has to be running until
    // the last form is read. A failed or late xclip shows up as missing data.
    const auto clip = [&](const QString& target) {
        QProcess p;
        p.setProcessEnvironment(session.Env());
        p.start("xclip", {"-selection", "clipboard", "-t", target, "-o"});
        p.waitForFinished(10000);
        return p.readAllStandardOutput();
    };
    QByteArray targets;
    // The press may return before the clipboard is filled, so TARGETS is asked repeatedly. The
    // assignment keeps the last answer for the loop below, which compares whole lines.
    QVERIFY(WaitFor([&] { return (targets = clip("TARGETS")).contains("application/pdf"); }));
    for (const char* target : {"image/png", "image/svg+xml", "application/pdf"})
        QVERIFY2(targets.split('\n').contains(target), target);

    const QImage png = QImage::fromData(clip("image/png"), "PNG");
    QVERIFY(png.width() > 200 && png.height() > 100);
    // PNG stores whole pixels per metre: 96 dpi is 3779.5, kept as 3780, and 3780 * 0.0254 = 96.01
    // rounds back to 96.
    QCOMPARE(qRound(png.dotsPerMeterX() * 0.0254), 96);

    QTemporaryDir dir;
    const QString svg = dir.filePath("plot.svg");
    QFile svgFile(svg);
    QVERIFY(svgFile.open(QIODevice::WriteOnly));
    svgFile.write(clip("image/svg+xml"));
    // Closing flushes the buffer; otherwise xmllint could read a truncated file.
    svgFile.close();
    QProcess lint;
    lint.start("xmllint", {"--noout", svg});
    QVERIFY(lint.waitForFinished(20000) && lint.exitCode() == 0);
    QProcess raster;
    raster.start("rsvg-convert", {"-o", dir.filePath("plot.png"), svg});
    QVERIFY(raster.waitForFinished(60000) && raster.exitCode() == 0);
    // The drawing has the size on screen at 96 dpi: as many millimetres as
    // the PNG has pixels times 25.4 / 96.
    const QImage drawn(dir.filePath("plot.png"));
    // A picture that could not be read has width 0 and fails here, since the PNG is wider than
    // 200. One pixel is left for rounding.
    QVERIFY(qAbs(drawn.width() - png.width()) <= 1);

    const QString pdf = dir.filePath("plot.pdf");
    QFile pdfFile(pdf);
    QVERIFY(pdfFile.open(QIODevice::WriteOnly));
    pdfFile.write(clip("application/pdf"));
    pdfFile.close();
    QProcess info;
    info.start("pdfinfo", {pdf});
    QVERIFY(info.waitForFinished(20000) && info.exitCode() == 0);
    const QString text = QString::fromLocal8Bit(info.readAllStandardOutput());
    const QRegularExpressionMatch size =
        QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts").match(text);
    QVERIFY(size.hasMatch());
    // A point is 1/72 inch, so 600 pixels at 96 dpi must give a page 450 points wide.
    QVERIFY(qAbs(size.captured(1).toDouble() - png.width() * 72.0 / 96) < 1);
}

QTEST_GUILESS_MAIN(TstClipboard)
#include "tst_clipboard.moc"
