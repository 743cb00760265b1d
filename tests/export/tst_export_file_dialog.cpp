// The real save dialog of the export: it opens on the kept name and filter,
// replaces an existing file without asking, adds no suffix of its own and
// reports the chosen filter's position counted from 1.
#include "output/export/file_save_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace plotwerk;

class TstExportFileDialog : public QObject {
    Q_OBJECT

private slots:
    void choosesNameAndType_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::newRow("new file") << false;
        QTest::newRow("existing file, no question") << true;
    }
    void choosesNameAndType()
    {
        QFETCH(bool, existing);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString chosen = dir.filePath("kurve");
        if (existing) {
            QFile f(chosen);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QStringList filters{"Bitmap (*.bmp)", "GIF (*.gif)", "JPEG (*.jpg)"};
        QString fileName = dir.filePath("plot");
        int filterIndex = 3;

        bool sawDialog = false, overwriteQuestion = false, suffixAdded = true;
        QString initialFilter;
        // Play the user: one timer fills in the dialog once, the other
        // answers (and notes) any question shown on top of it.
        QTimer answerer, user;
        connect(&answerer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                overwriteQuestion = true;
                if (QAbstractButton* yes = box->button(QMessageBox::Yes))
                    yes->click();
                else
                    box->reject();
            }
        });
        // The dialog reads its folder on a thread of its own and may set its
        // first selection again once the folder is read: the user's choice
        // is made again until it has held for a few ticks, and only then
        // accepted.
        int heldTicks = 0;
        bool accepted = false;
        connect(&user, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || accepted)
                return;
            if (!sawDialog) {
                sawDialog = true;
                initialFilter = dialog->selectedNameFilter();
                suffixAdded = !dialog->defaultSuffix().isEmpty();
            }
            if (dialog->selectedNameFilter() != filters.at(1) ||
                dialog->selectedFiles() != QStringList{chosen}) {
                heldTicks = 0;
                dialog->selectNameFilter(filters.at(1));
                dialog->selectFile(chosen);
                return;
            }
            if (++heldTicks < 5)
                return;
            accepted = true;
            // The file dialog's own accept, with its checks, run from the
            // dialog's loop rather than inside this slot.
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
        answerer.start(10);
        user.start(10);
        const bool confirmed =
            FileSaveDialog().Execute(nullptr, filters.join(";;"), fileName, filterIndex);
        QVERIFY(sawDialog);
        QCOMPARE(initialFilter, filters.at(2));
        QVERIFY(!suffixAdded);
        QVERIFY(!overwriteQuestion);
        QVERIFY(confirmed);
        QCOMPARE(fileName, chosen);
        QCOMPARE(filterIndex, 2);
    }

    void cancelKeepsNameAndType()
    {
        QString fileName = "plot";
        int filterIndex = 2;
        QTimer::singleShot(0, [] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        QVERIFY(!FileSaveDialog().Execute(nullptr, "A (*.a);;B (*.b)", fileName, filterIndex));
        QCOMPARE(fileName, QString("plot"));
        QCOMPARE(filterIndex, 2);
    }
};

QTEST_MAIN(TstExportFileDialog)
#include "tst_export_file_dialog.moc"
