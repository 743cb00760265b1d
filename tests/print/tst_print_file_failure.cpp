// Printing to a PDF file that cannot be written: a full disk (a real
// 256 KiB tmpfs) and a device that is always full. The earlier file must
// stay byte for byte, the error must name the file and the cause, and the
// next print to a good place must write a complete PDF.
#include "output/print/plot_printer.h"
#include "output/print/print_error.h"
#include "pdf_raster.h"
#include "support/prerequisite.h"
#include "support/private_mounts.h"
#include "plot/canvas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

using namespace plotwerk;
using namespace plotwerk::test;

namespace {

QByteArray Contents(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Fills the file system that holds folder to the last byte.
void FillUp(const QString& folder)
{
    QFile filler(QDir(folder).filePath(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {
    }
    while (filler.write("x", 1) == 1) {
    }
}

QString PrintError(PlotPrinter& printer)
{
    try {
        PrintFilled(printer, {true, 150, 150});
    } catch (const EPrinterError& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

bool IsCompletePlot(const QString& file)
{
    return PdfInfo(file).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))) &&
           MeasureInkMm(file, 72).Width > 100;
}

} // namespace

class TstPrintFileFailure : public QObject {
    Q_OBJECT

private:
    QTemporaryDir FDir;
    QString FFullDisk;
    bool FMounted = false;

private slots:
    void initTestCase()
    {
        qputenv("CUPS_SERVER", FDir.filePath(QStringLiteral("no-cups.sock")).toLocal8Bit());
        FFullDisk = FDir.filePath(QStringLiteral("small-disk"));
        QVERIFY(QDir().mkpath(FFullDisk));
        // In the test's own mount namespace: it goes when the test ends.
        FMounted = kPrivateMounts && ::mount("tmpfs", QFile::encodeName(FFullDisk).constData(),
                                             "tmpfs", 0, "size=256k") == 0;
    }
    void cleanupTestCase()
    {
        // The folder can go only once nothing is mounted on it.
        if (FMounted)
            ::umount2(QFile::encodeName(FFullDisk).constData(), MNT_DETACH);
    }

    void fullDiskKeepsTheEarlierFile()
    {
        PLOTWERK_REQUIRE(FMounted,
                         QStringLiteral("no small file system: mounting a 256 KiB tmpfs needs "
                                        "root and a mount namespace that allows it"));
        const QString keep = QDir(FFullDisk).filePath(QStringLiteral("keep.pdf"));
        PlotPrinter printer;
        printer.Printer().setOutputFileName(keep);
        PrintFilled(printer, {true, 150, 150});
        QVERIFY(IsCompletePlot(keep));
        const QByteArray good = Contents(keep);
        FillUp(FFullDisk);

        const QString message = PrintError(printer);
        QVERIFY2(message.contains(keep), qPrintable(message));
        QVERIFY2(message.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))),
                 qPrintable(message));
        QCOMPARE(Contents(keep), good);
        QCOMPARE(QDir(FFullDisk).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"filler", "keep.pdf"}));

        // The printer is not spoilt: a good place gets a complete PDF, and
        // so does the old place once there is room again.
        const QString ok = FDir.filePath(QStringLiteral("ok.pdf"));
        printer.Printer().setOutputFileName(ok);
        PrintFilled(printer, {true, 150, 150});
        QVERIFY(IsCompletePlot(ok));
        QVERIFY(QFile::remove(QDir(FFullDisk).filePath(QStringLiteral("filler"))));
        QFile::remove(keep);
        printer.Printer().setOutputFileName(keep);
        PrintFilled(printer, {true, 150, 150});
        QVERIFY(IsCompletePlot(keep));
    }

    void fullDeviceIsAnErrorAndStaysADevice()
    {
        const QString device = QStringLiteral("/dev/full");
        struct stat before { };
        PLOTWERK_REQUIRE(::stat("/dev/full", &before) == 0 && S_ISCHR(before.st_mode),
                         QStringLiteral("/dev/full is not here"));
        PlotPrinter printer;
        printer.Printer().setOutputFileName(device);
        const QString message = PrintError(printer);
        QVERIFY2(message.contains(device), qPrintable(message));
        QVERIFY2(message.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))),
                 qPrintable(message));
        // Not replaced by a file, as a rename over it would do.
        struct stat after { };
        QCOMPARE(::stat("/dev/full", &after), 0);
        QVERIFY(S_ISCHR(after.st_mode));
        QCOMPARE(after.st_rdev, before.st_rdev);
        QCOMPARE(QDir(QStringLiteral("/dev")).entryList({"full?*"}, QDir::Files | QDir::Hidden),
                 QStringList{});

        const QString ok = FDir.filePath(QStringLiteral("after-device.pdf"));
        printer.Printer().setOutputFileName(ok);
        PrintFilled(printer, {true, 150, 150});
        QVERIFY(IsCompletePlot(ok));
    }
};

QTEST_MAIN(TstPrintFileFailure)
#include "tst_print_file_failure.moc"
