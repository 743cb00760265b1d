// The real save dialog of the export: it opens on the kept name and filter,
// replaces an existing file without asking, adds no suffix of its own and
// reports the chosen filter's position counted from 1; through it the
// export writes the type the typed name asks for.
#include "grafikrw2/grafikrw2.h"
#include "output/export/file_save_dialog.h"
#include "output/export/image_export.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace plotwerk;

namespace {

// Plays the user of the next file dialog: one timer chooses the name filter
// and the file and accepts, the other answers (and notes) any question
// shown on top of the dialog.
class DialogUser : public QObject {
public:
    DialogUser(QString filter, QString file) : FFilter(std::move(filter)), FFile(std::move(file))
    {
        connect(&FAnswerer, &QTimer::timeout, this, [this] { Answer(); });
        connect(&FUser, &QTimer::timeout, this, [this] { Choose(); });
        FAnswerer.start(10);
        FUser.start(10);
    }

    bool SawDialog = false;
    bool OverwriteQuestion = false;
    bool SuffixAdded = true;
    QString InitialFilter;

private:
    void Answer()
    {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            OverwriteQuestion = true;
            if (QAbstractButton* yes = box->button(QMessageBox::Yes))
                yes->click();
            else
                box->reject();
        }
    }
    // The dialog reads its folder on a thread of its own and may set its
    // first selection again once the folder is read: the user's choice is
    // made again until it has held for a few ticks, and only then accepted.
    void Choose()
    {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || FAccepted)
            return;
        if (!SawDialog) {
            SawDialog = true;
            InitialFilter = dialog->selectedNameFilter();
            SuffixAdded = !dialog->defaultSuffix().isEmpty();
        }
        if (dialog->selectedNameFilter() != FFilter ||
            dialog->selectedFiles() != QStringList{FFile}) {
            FHeldTicks = 0;
            dialog->selectNameFilter(FFilter);
            // Into the folder, then the name typed as the user types it.
            const QFileInfo file(FFile);
            dialog->setDirectory(file.path());
            if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(file.fileName());
            else
                dialog->selectFile(FFile);
            return;
        }
        if (++FHeldTicks < 5)
            return;
        FAccepted = true;
        // The file dialog's own accept, with its checks, run from the
        // dialog's loop rather than inside this slot.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    }

    QString FFilter;
    QString FFile;
    QTimer FAnswerer;
    QTimer FUser;
    int FHeldTicks = 0;
    bool FAccepted = false;
};

QByteArray Head(const QString& file, int bytes)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.read(bytes) : QByteArray();
}

} // namespace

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

        const DialogUser user(filters.at(1), chosen);
        const bool confirmed =
            FileSaveDialog().Execute(nullptr, filters.join(";;"), fileName, filterIndex);
        QVERIFY(user.SawDialog);
        QCOMPARE(user.InitialFilter, filters.at(2));
        QVERIFY(!user.SuffixAdded);
        QVERIFY(!user.OverwriteQuestion);
        QVERIFY(confirmed);
        QCOMPARE(fileName, chosen);
        QCOMPARE(filterIndex, 2);
    }

    // The whole command through the real dialog: the name typed there
    // decides the type when its extension names one of the list, else the
    // chosen type gives the extension; the bytes tell the format.
    void typedExtensionDecidesTheType_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("chosenRow");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("signature");
        QTest::newRow("test.png, bitmap chosen")
            << "test.png" << 1 << "test.png" << QByteArray("\x89PNG\r\n\x1A\n");
        QTest::newRow("Test.PNG, bitmap chosen")
            << "Test.PNG" << 1 << "Test.PNG" << QByteArray("\x89PNG\r\n\x1A\n");
        QTest::newRow("test.jpg, PNG chosen")
            << "test.jpg" << 13 << "test.jpg" << QByteArray("\xFF\xD8\xFF");
        QTest::newRow("test, bitmap chosen") << "test" << 1 << "test.bmp" << QByteArray("BM");
        QTest::newRow("test, PNG chosen")
            << "test" << 13 << "test.png" << QByteArray("\x89PNG\r\n\x1A\n");
    }
    void typedExtensionDecidesTheType()
    {
        QFETCH(QString, typed);
        QFETCH(int, chosenRow);
        QFETCH(QString, written);
        QFETCH(QByteArray, signature);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QImage bitmap(40, 30, QImage::Format_RGB32);
        bitmap.fill(QColor(200, 30, 10));

        ImageExportCommand command; // with the real dialog
        QStringList filters = NameFiltersFromDialogFilter(QString::fromUtf8(GetDIBSaveFilter()));
        for (const OwnImageType& own : OwnImageTypes())
            filters << own.Description;
        const DialogUser user(filters.at(chosenRow - 1), dir.filePath(typed));
        command.Run(nullptr, bitmap);
        QVERIFY(user.SawDialog);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
        QCOMPARE(Head(dir.filePath(written), int(signature.size())), signature);
        QCOMPARE(QImage(dir.filePath(written)).size(), bitmap.size());
        // The dialog keeps what the user chose.
        QCOMPARE(command.FileName(), dir.filePath(typed));
        QCOMPARE(command.FilterIndex(), chosenRow);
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
