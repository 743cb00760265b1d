// Image export from the running main window: the file holds what the
// screen view last painted into the off-screen bitmap, at the diagram's
// size, also when the scroll box shows only part of the diagram.
#include "app/main_form.h"
#include "grafikrw2/grafikrw2.h"
#include "support/fixed_save_answer.h"

#include <QScrollArea>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace plotwerk;

namespace {

void Collect(uintptr_t, const char* message, void* context) {
    static_cast<QStringList*>(context)->append(QString::fromUtf8(message));
}

}  // namespace

class TstExportMainWindow : public QObject {
    Q_OBJECT

private slots:
    void fixedSizeDiagramIsSavedWhole() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QStringList reports;
        SetDibErrorHandler(Collect, &reports);

        TMainForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.AutoSize->click();  // off: 150 mm x 150 mm
        QVERIFY(!form.AutoSize->isChecked());
        QTRY_COMPARE(form.Bitmap().size(), QSize(566, 566));
        form.resize(420, 380);   // the view now shows only part of the diagram
        QTRY_VERIFY(form.ScrollBox1->viewport()->width() < 566);
        QVERIFY(form.ScrollBox1->viewport()->height() < 566);

        form.ImageExport.SetDialog(std::make_unique<plotwerk::test::FixedSaveAnswer>(dir.filePath("plot"), 1));
        form.AlsBildspeichern1Click();
        SetDibErrorHandler(nullptr, nullptr);
        QCOMPARE(reports, QStringList());

        const QImage saved(dir.filePath("plot.bmp"));
        QCOMPARE(saved.size(), QSize(566, 566));
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), form.Bitmap().convertToFormat(QImage::Format_RGB32));
        // A plot, not an empty page: ground, grid, axes and curves.
        QSet<QRgb> colours;
        for (int y = 0; y < saved.height(); y += 3)
            for (int x = 0; x < saved.width(); x += 3) colours.insert(saved.pixel(x, y));
        QVERIFY(colours.size() > 3);
    }
};

QTEST_MAIN(TstExportMainWindow)
#include "tst_export_main_window.moc"
