// SaveDib when it cannot do its job: every failure is reported exactly once,
// nothing half-written is left behind, and an existing file survives.
#include "grafikrw2/grafikrw2.h"
#include "test_images.h"
#include "support/prerequisite.h"
#include "support/private_mounts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace grafikrw2_test;

namespace {

struct Report {
    uintptr_t window;
    QString message;
};

// Registered together with the address of a QList<Report>, which comes back as context; the cast
// relies on that pairing. The text is copied into a QString, so a report stays readable after the
// handler has returned.
void Collect(uintptr_t window, const char* message, void* context)
{
    static_cast<QList<Report>*>(context)->append({window, QString::fromUtf8(message)});
}

// Text that is no picture in any format: even a partly overwritten file differs from it.
const QByteArray kOldContents = "the picture saved before";

// A file that cannot be opened reads as empty, which never equals kOldContents, so a vanished file
// fails the comparison too.
QByteArray ReadAll(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// One painted DIB serves all tests. Each test calls SaveDib, then compares three things: the
// return value, the reports Collect has put into FReports, and what is on disk. The handler is
// process-wide state, so a test that changes it has to put it back.
class TstGrafikRW2Failures : public QObject {
    Q_OBJECT

    QTemporaryDir FDir;
    QList<Report> FReports;
    TDibRecord FDib{};

    // A null dib means the shared FDib. The window value 4711 is no real window; it only has to
    // come back unchanged in the report.
    int32_t Save(const QString& file, int code = DIB_FORMAT_BMP, const TDibRecord* dib = nullptr)
    {
        return SaveDib(dib ? *dib : FDib, QFile::encodeName(file).constData(), code, 4711);
    }
    // Puts kOldContents under the name and returns the full path, or an empty string on failure:
    // QVERIFY cannot be used in a function that returns a value, so callers check the result. The
    // file is closed, and so flushed, on return.
    QString Existing(const QString& name)
    {
        const QString file = FDir.filePath(name);
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write(kOldContents) != kOldContents.size())
            return {};
        return file;
    }
    // Hidden names are included because a leftover temporary may start with a dot. Subfolders and
    // their contents are not listed.
    QStringList Entries() const
    {
        return QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(FDir.isValid());
        FDib = DibFromImage(MakePlotImage(120, 80));
        QVERIFY(FDib.Bits);
        // The library now holds a pointer to FReports until cleanupTestCase takes the handler out
        // again.
        SetDibErrorHandler(Collect, &FReports);
    }
    void cleanupTestCase()
    {
        SetDibErrorHandler(nullptr, nullptr);
        deldib(FDib);
    }
    // Qt Test runs this before every data row as well, so a count of one report means one for that
    // row alone.
    void init() { FReports.clear(); }

    void unwritableTargetIsReportedOnce_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("emptyDib");
        // Text the message must contain. An empty reason is contained in every message, so those
        // rows depend on the check for the file name.
        QTest::addColumn<QString>("reason");
        const QString dir = FDir.path();
        QTest::newRow("missing folder")
            << dir + "/nowhere/plot.bmp" << int(DIB_FORMAT_BMP) << false << "";
        QTest::newRow("folder as name") << dir << int(DIB_FORMAT_TGA) << false << "";
        // The device can be opened, but each write to it fails for lack of space, so the error
        // comes later than for a missing folder.
        QTest::newRow("full disk device") << "/dev/full" << int(DIB_FORMAT_PCX) << false << "";
        QTest::newRow("never painted")
            << dir + "/empty.bmp" << int(DIB_FORMAT_BMP) << true << "leer";
        QTest::newRow("code below the table") << dir + "/two.bmp" << 2 << false << "Code 2";
        QTest::newRow("code beyond the table") << dir + "/fifteen.bmp" << 15 << false << "Code 15";
        QTest::newRow("no name") << "" << int(DIB_FORMAT_BMP) << false << "Dateiname";
    }
    void unwritableTargetIsReportedOnce()
    {
        QFETCH(QString, file);
        QFETCH(int, code);
        QFETCH(bool, emptyDib);
        QFETCH(QString, reason);
        const QStringList before = Entries();
        // A zero-sized request yields a record without buffers, so there is nothing to release
        // here.
        const TDibRecord empty = newdib(0, 0, 24, 0, 0);
        QCOMPARE(Save(file, code, emptyDib ? &empty : nullptr), 0);
        QCOMPARE(FReports.size(), 1);
        QCOMPARE(FReports[0].window, uintptr_t(4711));
        QVERIFY2(FReports[0].message.contains(reason), qPrintable(FReports[0].message));
        if (!file.isEmpty() && file != "/dev/full")
            QVERIFY2(FReports[0].message.contains(file), qPrintable(FReports[0].message));
        QCOMPARE(Entries(), before); // no file, no leftover temporary
    }

    // A disk that fills up half-way: the size limit makes the write fail
    // part way through the new file, as a full disk would.
    void fullDiskKeepsTheOldFile()
    {
        // The name ends in .tga although BMP is written below; the code passed to SaveDib asks for
        // the format.
        const QString file = Existing("full.tga");
        QVERIFY(!file.isEmpty());
        const QStringList before = Entries();
        rlimit old{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
        // Going over the file size limit raises SIGXFSZ, which ends the process by default. Once
        // it is ignored, the write returns an error instead.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        // The pixels alone take 120 * 3 * 80 = 28800 bytes, so 4096 is reached part way. Only the
        // soft limit is lowered, because an ordinary user may raise that again up to the hard
        // limit.
        small.rlim_cur = 4096;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        const int32_t saved = Save(file, DIB_FORMAT_BMP);
        // Limit and signal handler are restored before the checks: a failing QCOMPARE returns at
        // once and would leave the limit in force for the rest of the process.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        QCOMPARE(saved, 0);
        QCOMPARE(FReports.size(), 1);
        QVERIFY(FReports[0].message.contains(file));
        QCOMPARE(ReadAll(file), kOldContents);
        QCOMPARE(Entries(), before);
    }

    void readOnlyFolderKeepsTheOldFile()
    {
        const QString folder = FDir.filePath("locked");
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + "/plot.gif";
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(kOldContents);
        }
        // Neither 0 nor 1, so a save that never ran cannot pass for a reported failure.
        int32_t saved = -1;
        {
            const plotwerk::test::ReadOnlyFolder locked(folder);
            // Permission bits do not stop a privileged user such as root, so the lock has to be
            // confirmed before the result means anything.
            PLOTWERK_REQUIRE(locked.Holds(),
                             QStringLiteral("this user writes into read-only folders "
                                            "and may not mount"));
            saved = Save(file, DIB_FORMAT_GIF);
        }
        QCOMPARE(saved, 0);
        QCOMPARE(FReports.size(), 1);
        QCOMPARE(ReadAll(file), kOldContents);
        // Entries() sees only the top folder, so this one is listed separately; a leftover
        // temporary would show as a second name.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"plot.gif"});
    }

    // The successful case for contrast: the old file is replaced whole, keeps
    // its permissions, and nothing is reported.
    void successReplacesTheOldFile()
    {
        const QString file = Existing("replace.bmp");
        QVERIFY(!file.isEmpty());
        // With the common umask of 022 a new file would get 0644, so 0640 shows that the mode was
        // carried over.
        QCOMPARE(chmod(QFile::encodeName(file).constData(), 0640), 0);
        QCOMPARE(Save(file, DIB_FORMAT_BMP), 1);
        QVERIFY(FReports.isEmpty());
        const QByteArray written = ReadAll(file);
        QVERIFY(written.startsWith("BM"));
        QCOMPARE(QImage::fromData(written).size(), QSize(120, 80));
        struct stat info { };
        QCOMPARE(stat(QFile::encodeName(file).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, 0640u);
        // Matches names with a dot in front of replace.bmp, as a hidden temporary would have;
        // replace.bmp itself does not match.
        QCOMPARE(Entries().filter(".replace.bmp").size(), 0);
    }

    // Without a handler the failure appears as an error box whose parent is
    // the window the caller named by its native handle.
    void errorBoxIsParentedToTheWindow()
    {
        QWidget window;
        window.resize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Collect would swallow the message, so it is taken out for this one call and put back
        // before the first check that could return early.
        SetDibErrorHandler(nullptr, nullptr);
        QWidget* boxParent = nullptr;
        QString boxText;
        int boxes = 0;
        // Queued before SaveDib because the box holds up that call. The timer can fire only in an
        // event loop run inside SaveDib, and closing the box lets the call return. If no box
        // appears, boxes stays 0 and the check below fails.
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ++boxes;
                // Parent and text are taken while the box is still open; it may no longer exist
                // once SaveDib has returned.
                boxParent = box->parentWidget();
                boxText = box->text();
                box->close();
            }
        });
        const QString file = FDir.filePath("nowhere/plot.jpg");
        // Called directly rather than through Save(), which would pass 4711 instead of a real
        // native handle.
        const int32_t saved = SaveDib(FDib, QFile::encodeName(file).constData(), DIB_FORMAT_JPG,
                                      uintptr_t(window.winId()));
        SetDibErrorHandler(Collect, &FReports);
        QCOMPARE(saved, 0);
        QCOMPARE(boxes, 1);
        QCOMPARE(boxParent, &window);
        QVERIFY2(boxText.contains(file), qPrintable(boxText));
    }
};

// Widgets and message boxes need a full QApplication, which this macro creates.
QTEST_MAIN(TstGrafikRW2Failures)
#include "tst_grafikrw2_failures.moc"
