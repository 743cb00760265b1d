// One font rule for the window and plotwerk-render: registered once per
// device pixel ratio (QT_SCALE_FACTOR 1, 1.5 and 2 under the offscreen
// platform), the window's "Als Bild speichern..." of its 150 x 150 mm diagram
// is the BMP plotwerk-render writes at 96 x ratio dpi for the same pixels,
// byte for byte.
#include "render_process.h"
#include "window_render.h"
#include "support/fixed_save_answer.h"

#include "app/main_form.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace plotwerk;

class TstRenderDensity : public QObject {
    Q_OBJECT

private slots:
    void windowExportEqualsCommandAtTheSameDpi_data()
    {
        // The defaults (grid, axes, values and term captions), and the
        // same without the grid, whose lines cover much of the texts.
        QTest::addColumn<bool>("grid");
        QTest::newRow("defaults") << true;
        QTest::newRow("no grid") << false;
    }

    void windowExportEqualsCommandAtTheSameDpi()
    {
        QFETCH(bool, grid);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());

        TMainForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const double ratio = form.PaintBox1->devicePixelRatio();
        const QByteArray scale = qgetenv("QT_SCALE_FACTOR");
        QVERIFY2(scale.isEmpty() || ratio == scale.toDouble(), scale.constData());
        const int dpi = int(std::lround(96 * ratio));
        // 150 mm by the millimetre rule at 96, 144 and 192 dpi.
        const int side = dpi == 96 ? 566 : dpi == 144 ? 850 : dpi == 192 ? 1133 : 0;
        QVERIFY2(side > 0, qPrintable(QString("ratio %1 is not in the table").arg(ratio)));
        form.AutoSize->click(); // off: the size fields' 150 mm x 150 mm
        if (!grid)
            form.GitterCheck->click();
        QTRY_COMPARE(form.Bitmap().size(), QSize(side, side));

        form.ImageExport.SetDialog(
            std::make_unique<plotwerk::test::FixedSaveAnswer>(dir.filePath("window"), 1));
        form.AlsBildspeichern1Click();
        const QByteArray window = FileBytes(dir.filePath("window.bmp"));
        QVERIFY(!window.isEmpty());

        QStringList args{"-o",     dir.filePath("cli.bmp"),
                         "--dpi",  QString::number(dpi),
                         "--size", QStringLiteral("%1x%1px").arg(side)};
        if (!grid)
            args << "--no-grid";
        const RenderRun run = RunRender(args);
        QVERIFY2(run.ExitCode == 0, run.Err.constData());
        const QByteArray cli = FileBytes(dir.filePath("cli.bmp"));
        QCOMPARE(cli.size(), window.size());
        QVERIFY(cli == window);
    }
};

QTEST_MAIN(TstRenderDensity)
#include "tst_density.moc"
