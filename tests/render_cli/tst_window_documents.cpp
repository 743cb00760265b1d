// The window's settings as a plot document, drawn by plotwerk-render: the
// same bytes as the window's own "Als Bild speichern..." of that plot. The
// document is made from the window's controls as its "Speichern" makes it
// (every setting DrawGraph reads, the size fields and "Diagrammbreite
// automatisch"), so that the path document -> settings -> drawing is held
// to what the window draws.
#include "render_process.h"
#include "support/fixed_save_answer.h"

#include "app/main_form.h"
#include "document/document_file.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace plotwerk;

namespace {

QByteArray WithoutDate(const QByteArray& bytes)
{
    static const QRegularExpression date(QStringLiteral("/CreationDate \\(D:[^)]*\\)"));
    return QString::fromLatin1(bytes).replace(date, QStringLiteral("/CreationDate ()")).toLatin1();
}

PlotDocument DocumentOf(const TMainForm& form)
{
    PlotDocument document;
    document.Plot = form.CurrentPlotSettings();
    document.AutoSize = form.AutoSize->isChecked();
    document.WidthMm = form.BreitEd->Value();
    document.HeightMm = form.HochEd->Value();
    return document;
}

} // namespace

class TstWindowDocuments : public QObject {
    Q_OBJECT

private slots:
    void documentDrawsAsTheWindowExports_data();
    void documentDrawsAsTheWindowExports();
};

void TstWindowDocuments::documentDrawsAsTheWindowExports_data()
{
    QTest::addColumn<int>("filterIndex");
    QTest::addColumn<QString>("extension");
    QTest::newRow("bmp") << 1 << "bmp";
    QTest::newRow("svg") << 14 << "svg";
    QTest::newRow("pdf") << 15 << "pdf";
}

void TstWindowDocuments::documentDrawsAsTheWindowExports()
{
    QFETCH(int, filterIndex);
    QFETCH(QString, extension);
    QTemporaryDir dir;
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.AutoSize->click(); // off: the size fields count
    form.BreitEd->SetText("90");
    form.HochEd->SetText("70");
    form.Edit1->setText("x^3/10-x");
    form.Edit3->setText("");
    form.minx->SetText("-4.5");
    form.MaxY->SetText("6");
    form.stepy->SetText("0.5");
    form.DickEd->SetText("0.3");
    form.GitterCheck->click();
    QTRY_COMPARE(form.CurrentPlotSettings().Terms[0], std::string("x^3/10-x"));
    QTRY_VERIFY(form.CurrentPlotSettings().StepY == Extended(1) / 2);

    form.ImageExport.SetDialog(
        std::make_unique<test::FixedSaveAnswer>(dir.filePath("window"), filterIndex));
    form.AlsBildspeichern1Click();
    const QByteArray window = FileBytes(dir.filePath("window." + extension));
    QVERIFY(window.size() > 1000);

    const QString document = dir.filePath("blatt.plotwerk");
    SaveDocumentFile(document.toStdString(), DocumentOf(form));
    const QString cli = dir.filePath("cli." + extension);
    const RenderRun run = RunRender({document, "-o", cli});
    QVERIFY2(run.ExitCode == 0, run.Err.constData());
    QCOMPARE(WithoutDate(FileBytes(cli)), WithoutDate(window));
}

QTEST_MAIN(TstWindowDocuments)
#include "tst_window_documents.moc"
