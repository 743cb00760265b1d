// The window's settings as a plot document, drawn by plotwerk-render: the
// same bytes as the window's own "Als Bild speichern..." of that plot. The
// document is the one the window's "Speichern" writes (every setting
// DrawGraph reads, the size fields, "Diagrammbreite automatisch" and the
// analysis boxes "f′" and "Punkte im Diagramm"), so that the path
// document -> settings -> drawing is held to what the window draws.
#include "render_process.h"
#include "support/fixed_save_answer.h"

#include "analysis_widgets/analysis_panel.h"
#include "analysis_widgets/analysis_side.h"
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
    QTest::addColumn<bool>("analysis"); // "f′" of two formulas, the points drawn in
    for (const bool analysis : {false, true}) {
        const char* tail = analysis ? " with derivatives and points" : "";
        QTest::addRow("bmp%s", tail) << 1 << "bmp" << analysis;
        QTest::addRow("svg%s", tail) << 14 << "svg" << analysis;
        QTest::addRow("pdf%s", tail) << 15 << "pdf" << analysis;
    }
}

void TstWindowDocuments::documentDrawsAsTheWindowExports()
{
    QFETCH(int, filterIndex);
    QFETCH(QString, extension);
    QFETCH(bool, analysis);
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
    if (analysis) {
        // The window draws the points into its exports while the list shows.
        form.Analysis->PointsAction->trigger();
        QTRY_VERIFY(form.Analysis->Panel->isVisible());
        form.Analysis->Panel->DerivativeBoxes[0]->click();
        form.Analysis->Panel->DerivativeBoxes[1]->click();
        form.Analysis->Panel->MarksInPrints->click();
        const PlotSettings drawn = form.CurrentPlotSettings();
        QVERIFY(!drawn.DerivativeTerms[0].empty() && !drawn.DerivativeTerms[1].empty());
        QVERIFY(drawn.Marks.size() >= 4);
    }

    form.ImageExport.SetDialog(
        std::make_unique<test::FixedSaveAnswer>(dir.filePath("window"), filterIndex));
    form.AlsBildspeichern1Click();
    const QByteArray window = FileBytes(dir.filePath("window." + extension));
    QVERIFY(window.size() > 1000);

    const QString document = dir.filePath("blatt.plotwerk");
    SaveDocumentFile(document.toStdString(), form.CurrentDocument());
    const QString cli = dir.filePath("cli." + extension);
    const RenderRun run = RunRender({document, "-o", cli});
    QVERIFY2(run.ExitCode == 0, run.Err.constData());
    QCOMPARE(WithoutDate(FileBytes(cli)), WithoutDate(window));
}

QTEST_MAIN(TstWindowDocuments)
#include "tst_window_documents.moc"
