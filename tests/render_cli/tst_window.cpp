// plotwerk-render against the running main window: with the window's
// defaults and its size fields' 150 x 150 mm, the command writes the file
// "Als Bild speichern..." writes from the window, byte for byte.
#include "render_process.h"
#include "window_render.h"
#include "support/fixed_save_answer.h"

#include "app/main_form.h"

#include <QTemporaryDir>
#include <QTest>

using namespace plotwerk;

using plotwerk::test::FixedSaveAnswer;

class TstRenderWindow : public QObject {
    Q_OBJECT

private slots:
    void sameFileAsTheWindowsExport_data()
    {
        QTest::addColumn<int>("filterIndex");
        QTest::addColumn<QString>("extension");
        QTest::newRow("bmp") << 1 << ".bmp";
        QTest::newRow("gif") << 3 << ".gif";
        QTest::newRow("tif") << 11 << ".tif";
    }

    void sameFileAsTheWindowsExport()
    {
        QFETCH(int, filterIndex);
        QFETCH(QString, extension);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());

        TMainForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.AutoSize->click(); // off: the size fields' 150 mm x 150 mm
        QTRY_COMPARE(form.Bitmap().size(), QSize(566, 566));
        form.ImageExport.SetDialog(
            std::make_unique<FixedSaveAnswer>(dir.filePath("window"), filterIndex));
        form.AlsBildspeichern1Click();
        const QByteArray window = FileBytes(dir.filePath("window" + extension));
        QVERIFY(!window.isEmpty());

        const RenderRun run = RunRender({"-o", dir.filePath("cli" + extension)});
        QVERIFY2(run.ExitCode == 0, run.Err.constData());
        QVERIFY(FileBytes(dir.filePath("cli" + extension)) == window);
    }
};

QTEST_MAIN(TstRenderWindow)
#include "tst_window.moc"
