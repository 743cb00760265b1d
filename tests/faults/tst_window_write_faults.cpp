// The window's two ways out to a file against a failing disk: "Als Bild
// speichern..." in every format (the library's twelve, the program's own
// PNG, SVG and PDF) and printing to a PDF file. The fault library is preloaded into this test;
// each case arms it for the test's folder only. The old file stays byte
// for byte, one message names the file and the cause, no temporary file is
// left, and the next attempt to the same place works.
#include "support/fixed_save_answer.h"
#include "support/write_faults.h"
#include "grafikrw2/grafikrw2.h"
#include "output/export/export_rules.h"
#include "output/export/image_export.h"
#include "file/whole_file.h"
#include "output/render/vector_render.h"
#include "output/print/plot_printer.h"
#include "output/print/print_error.h"
#include "formula/formula_engine.h"
#include "plot/plot_settings.h"

#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace plotwerk;
using namespace plotwerk::test;

namespace {

void Collect(uintptr_t, const char* message, void* context)
{
    static_cast<QStringList*>(context)->append(QString::fromUtf8(message));
}

// A busy picture, so that every format makes a file well beyond 4 KiB.
QImage Bitmap()
{
    QImage image(600, 400, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7 + y * 3) % 256, (x * y) % 251, (x ^ y) % 256));
    return image;
}

// The default plot with its three curves and grid: a printed PDF well
// beyond 4 KiB.
void PrintDefaultPlot(PlotPrinter& printer)
{
    TFormulaEngine engine;
    printer.Print({false, 150, 100}, 96, PlotSettings{}, engine);
}

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

const QByteArray kOld = "the file that was there before\n";

void PutOld(const QString& path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kOld);
}

// The failed attempt kept the old file and left nothing else behind.
void CheckKept(const QString& folder, const QString& target)
{
    QCOMPARE(Contents(QDir(folder).filePath(target)), kOld);
    QCOMPARE(Entries(folder), QStringList{target});
}

// The next attempt wrote the whole file, large enough that the fault
// struck inside it, and nothing else.
void CheckWritten(const QString& folder, const QString& target, const WriteFault& fault)
{
    const QByteArray good = Contents(QDir(folder).filePath(target));
    QVERIFY(!good.isEmpty() && good != kOld);
    if (fault.Bytes)
        QVERIFY2(good.size() > fault.Bytes, qPrintable(QString::number(good.size())));
    QCOMPARE(Entries(folder), QStringList{target});
}

// What the user is told of a failed write: the file and the cause.
bool NamesFileAndCause(const QString& message, const QString& path, const WriteFault& fault)
{
    return message.startsWith("Die Datei „" + path + "“ konnte nicht geschrieben werden: ") &&
           message.contains(fault.Cause());
}

// "Als Bild speichern..." whose dialog answers path and the type index.
std::unique_ptr<ImageExportCommand> ExportTo(const QString& path, int index)
{
    auto command = std::make_unique<ImageExportCommand>();
    command->SetDialog(std::make_unique<FixedSaveAnswer>(path, index));
    return command;
}

void AllFaults()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("fault");
}

} // namespace

class TstWindowWriteFaults : public QObject {
    Q_OBJECT

    QTemporaryDir FDir;
    QStringList FReports;

private slots:
    void initTestCase()
    {
        QVERIFY(FDir.isValid());
        qputenv("CUPS_SERVER", FDir.filePath(QStringLiteral("no-cups.sock")).toLocal8Bit());
        SetDibErrorHandler(Collect, &FReports);
    }
    void cleanupTestCase() { SetDibErrorHandler(nullptr, nullptr); }

    // Without the library in place every case below would pass untested.
    void faultsStrike()
    {
        const QString path = FDir.filePath(QStringLiteral("probe"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        {
            const ArmedFault armed(WriteFaults()[1], FDir.path());
            QCOMPARE(file.write("x", 1), qint64(-1));
        }
        QCOMPARE(file.write("x", 1), qint64(1));
        file.close();
        QFile::remove(path);
    }

    void exportImage_data()
    {
        AllFaults();
        const QStringList extensions = ImageExtensions();
        for (int i = 0; i < extensions.size(); ++i)
            for (int f = 0; f < WriteFaults().size(); ++f)
                QTest::addRow("%s, %s", qPrintable(extensions[i]), WriteFaults()[f].Name)
                    << "keep" + extensions[i] << i + 1 << f;
    }

    void exportImage()
    {
        QFETCH(QString, target);
        QFETCH(int, index);
        QFETCH(int, fault);
        const WriteFault what = WriteFaults()[fault];
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(target);
        PutOld(path);
        const QImage bitmap = Bitmap();
        const auto command = ExportTo(path, index);
        FReports.clear();
        {
            const ArmedFault armed(what, dir.path());
            command->Run(nullptr, bitmap);
        }
        QCOMPARE(FReports.size(), 1);
        QVERIFY2(NamesFileAndCause(FReports[0], path, what), qPrintable(FReports[0]));
        CheckKept(dir.path(), target);

        FReports.clear();
        command->Run(nullptr, bitmap);
        QVERIFY2(FReports.isEmpty(), qPrintable(FReports.join('\n')));
        CheckWritten(dir.path(), target, what);
    }

    // The own types go through the whole-file writer, whose error names the
    // file and the cause for the error box.
    void exportOwnType_data()
    {
        AllFaults();
        const int first = int(ImageExtensions().size()) + 1;
        for (int t = 0; t < int(OwnImageTypes().size()); ++t)
            for (int f = 0; f < WriteFaults().size(); ++f)
                QTest::addRow("%s, %s", qPrintable(OwnImageTypes()[t].Extension),
                              WriteFaults()[f].Name)
                    << "keep" + OwnImageTypes()[t].Extension << first + t << f;
    }

    void exportOwnType()
    {
        QFETCH(QString, target);
        QFETCH(int, index);
        QFETCH(int, fault);
        const WriteFault what = WriteFaults()[fault];
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(target);
        PutOld(path);
        const QImage bitmap = Bitmap();
        TFormulaEngine engine;
        const auto command = ExportTo(path, index);
        command->SetVectorDrawing([&engine](TOwnImageType type) {
            const QSize dots = PixelsToDots({600, 400}, 96);
            return type == TOwnImageType::Svg ? RenderSvg(PlotSettings{}, engine, dots)
                                              : RenderPdf(PlotSettings{}, engine, dots);
        });
        QString message;
        try {
            const ArmedFault armed(what, dir.path());
            command->Run(nullptr, bitmap);
        } catch (const EFileWriteError& e) {
            message = QString::fromUtf8(e.what());
        }
        QVERIFY2(NamesFileAndCause(message, path, what), qPrintable(message));
        CheckKept(dir.path(), target);

        command->Run(nullptr, bitmap);
        CheckWritten(dir.path(), target, what);
    }

    void printToPdfFile_data()
    {
        AllFaults();
        for (int f = 0; f < WriteFaults().size(); ++f)
            QTest::addRow("%s", WriteFaults()[f].Name) << "keep.pdf" << 0 << f;
    }

    void printToPdfFile()
    {
        QFETCH(QString, target);
        QFETCH(int, fault);
        const WriteFault what = WriteFaults()[fault];
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(target);
        PutOld(path);
        PlotPrinter printer;
        printer.Printer().setOutputFileName(path);
        QString message;
        try {
            const ArmedFault armed(what, dir.path());
            PrintDefaultPlot(printer);
        } catch (const EPrinterError& e) {
            message = QString::fromUtf8(e.what());
        }
        QVERIFY2(NamesFileAndCause(message, path, what), qPrintable(message));
        CheckKept(dir.path(), target);

        PrintDefaultPlot(printer);
        QVERIFY(Contents(path).startsWith("%PDF"));
        CheckWritten(dir.path(), target, what);
    }
};

QTEST_MAIN(TstWindowWriteFaults)
#include "tst_window_write_faults.moc"
