// Image export from the running main window: the file holds what the
// screen view last painted into the off-screen bitmap, at the diagram's
// size, also when the scroll box shows only part of the diagram; SVG and
// PDF are the drawings plotwerk-render makes of the same plot and size.
#include "app/main_form.h"
#include "grafikrw2/grafikrw2.h"
#include "support/fixed_save_answer.h"

#include <QClipboard>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace plotwerk;

namespace {

void Collect(uintptr_t, const char* message, void* context)
{
    static_cast<QStringList*>(context)->append(QString::fromUtf8(message));
}

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a PDF says of the moment it was made differs between any two runs.
QByteArray WithoutDate(QByteArray pdf)
{
    static const QRegularExpression date(QStringLiteral("/CreationDate \\(D:[^)]*\\)"));
    return QString::fromLatin1(pdf).replace(date, QStringLiteral("/CreationDate ()")).toLatin1();
}

QString Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        return QStringLiteral("no end");
    return process.exitCode() == 0 ? QString()
                                   : QString::fromLocal8Bit(process.readAllStandardError());
}

// Answers the save dialog only once the window, resized while the dialog
// is open, has drawn its plot anew at its new size: what a user's resize
// of a window with automatic size does behind the modal dialog.
class ResizingSaveAnswer : public SaveDialogPort {
public:
    ResizingSaveAnswer(TMainForm& form, QString name, int index)
        : FForm(form), FName(std::move(name)), FIndex(index)
    { }
    bool Execute(QWidget*, const QString&, QString& fileName, int& filterIndex) override
    {
        int renders = 0, copiesAtRender = 0;
        FForm.OnRender = [&](const PlotSettings&) {
            ++renders;
            copiesAtRender = FForm.CopyCount();
        };
        const QSize box = FForm.PaintBox1->size();
        FForm.resize(FForm.width() - 120, FForm.height() - 90);
        Redrawn = QTest::qWaitFor([&] {
            return renders > 0 && FForm.CopyCount() > copiesAtRender &&
                   FForm.PaintBox1->size() != box;
        });
        FForm.OnRender = nullptr;
        fileName = FName;
        filterIndex = FIndex;
        return true;
    }
    bool Redrawn = false;

private:
    TMainForm& FForm;
    QString FName;
    int FIndex;
};

} // namespace

class TstExportMainWindow : public QObject {
    Q_OBJECT

private slots:
    void fixedSizeDiagramIsSavedWhole()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QStringList reports;
        SetDibErrorHandler(Collect, &reports);

        TMainForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.AutoSize->click(); // off: 150 mm x 150 mm
        QVERIFY(!form.AutoSize->isChecked());
        QTRY_COMPARE(form.Bitmap().size(), QSize(566, 566));
        form.resize(420, 380); // the view now shows only part of the diagram
        QTRY_VERIFY(form.ScrollBox1->viewport()->width() < 566);
        QVERIFY(form.ScrollBox1->viewport()->height() < 566);

        form.ImageExport.SetDialog(
            std::make_unique<plotwerk::test::FixedSaveAnswer>(dir.filePath("plot"), 1));
        form.AlsBildspeichern1Click();
        SetDibErrorHandler(nullptr, nullptr);
        QCOMPARE(reports, QStringList());

        const QImage saved(dir.filePath("plot.bmp"));
        QCOMPARE(saved.size(), QSize(566, 566));
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB32),
                 form.Bitmap().convertToFormat(QImage::Format_RGB32));
        // A plot, not an empty page: ground, grid, axes and curves.
        QSet<QRgb> colours;
        for (int y = 0; y < saved.height(); y += 3)
            for (int x = 0; x < saved.width(); x += 3)
                colours.insert(saved.pixel(x, y));
        QVERIFY(colours.size() > 3);
    }

    // The picture is taken when the command begins: a redraw at a new size
    // while the dialog is open does not reach the file.
    void pictureIsTakenBeforeTheDialog_data()
    {
        QTest::addColumn<int>("filterIndex");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("through the library (BMP)") << 1 << QStringLiteral("bmp");
        QTest::newRow("own type (PNG)") << 13 << QStringLiteral("png");
    }
    void pictureIsTakenBeforeTheDialog()
    {
        QFETCH(int, filterIndex);
        QFETCH(QString, suffix);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        TMainForm form;
        form.resize(700, 560);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.AutoSize->isChecked());
        QTRY_VERIFY(!form.Bitmap().isNull());
        const QImage shown = form.Bitmap().copy();

        auto* answer = new ResizingSaveAnswer(form, dir.filePath("plot"), filterIndex);
        form.ImageExport.SetDialog(std::unique_ptr<SaveDialogPort>(answer));
        form.AlsBildspeichern1Click();
        QVERIFY(answer->Redrawn);
        QVERIFY(form.Bitmap().size() != shown.size());

        const QImage saved(dir.filePath("plot." + suffix));
        QCOMPARE(saved.size(), shown.size());
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB32),
                 shown.convertToFormat(QImage::Format_RGB32));
    }

    // The window's SVG and PDF are plotwerk-render's drawings of the same
    // settings and size: fixed in millimetres, or the size on screen.
    void vectorTypesAreTheRenderersDrawings_data()
    {
        QTest::addColumn<bool>("autoSize");
        QTest::newRow("150 x 150 mm") << false;
        QTest::newRow("size on screen") << true;
    }
    void vectorTypesAreTheRenderersDrawings()
    {
        QFETCH(bool, autoSize);
        const QString render = qEnvironmentVariable("PLOTWERK_RENDER");
        QVERIFY2(QFile::exists(render), "PLOTWERK_RENDER must name the built plotwerk-render");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        TMainForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        if (!autoSize)
            form.AutoSize->click();
        QCOMPARE(form.AutoSize->isChecked(), autoSize);
        QTRY_VERIFY(!form.Bitmap().isNull());
        const QImage& bitmap = form.Bitmap();
        QCOMPARE(qRound(bitmap.dotsPerMeterX() * 0.0254), 96);
        const QString size =
            autoSize ? QStringLiteral("%1x%2px").arg(bitmap.width()).arg(bitmap.height())
                     : QStringLiteral("150x150mm");

        for (const QString& type : {QStringLiteral("svg"), QStringLiteral("pdf")}) {
            form.ImageExport.SetDialog(std::make_unique<plotwerk::test::FixedSaveAnswer>(
                dir.filePath("window"), type == "svg" ? 14 : 15));
            form.AlsBildspeichern1Click();
            const QString window = dir.filePath("window." + type);
            const QString cli = dir.filePath("cli." + type);
            const QString failed = Run(render, {"--size", size, "-o", cli});
            QVERIFY2(failed.isEmpty(), qPrintable(failed));
            const QByteArray drawn = Contents(window);
            QVERIFY(drawn.size() > 1000);
            if (type == "svg")
                QCOMPARE(drawn, Contents(cli));
            else
                QCOMPARE(WithoutDate(drawn), WithoutDate(Contents(cli)));
        }
    }

    // "Diagramm kopieren" hands the clipboard the same three files the
    // export writes (the PDF drawn on a thread of its own).
    void copyHoldsTheExportsFiles()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        TMainForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_VERIFY(!form.Bitmap().isNull());
        form.DiagrammKopieren1Click();
        const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
        QVERIFY(copied);
        const struct {
            int index;
            const char* mime;
        } forms[] = {{13, "image/png"}, {14, "image/svg+xml"}, {15, "application/pdf"}};
        for (const auto& form_ : forms) {
            form.ImageExport.SetDialog(std::make_unique<plotwerk::test::FixedSaveAnswer>(
                dir.filePath(QString::number(form_.index)), form_.index));
            form.AlsBildspeichern1Click();
            const QString written =
                QDir(dir.path()).entryList({QString::number(form_.index) + ".*"}).value(0);
            const QByteArray file = Contents(dir.filePath(written));
            QVERIFY2(file.size() > 1000, form_.mime);
            QCOMPARE(WithoutDate(copied->data(form_.mime)), WithoutDate(file));
        }
    }
};

QTEST_MAIN(TstExportMainWindow)
#include "tst_export_main_window.moc"
