// Documents in the window: every setting through "Speichern" and "Öffnen",
// the caption with the unsaved-changes mark, the question before changes are
// lost, failed saves and refused files that change nothing, unknown keys in
// the status bar, recent files and files dropped on the window.
#include "form_fixture.h"

#include "document_window/document_commands.h"
#include "app/error_box.h"
#include "document_window/undo_wiring.h"
#include "document/document_file.h"
#include "widgets/spin_edit.h"

#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QUrl>
#include <QWindow>

using namespace plotwerk;
using namespace plotwerk::test;

namespace {

// A document in which every setting differs from the window's default.
PlotDocument Unusual()
{
    PlotDocument d;
    d.Plot.Terms = {"x^2-1", "", "sin(x)/x"};
    d.Plot.MinX = -3.0625L;
    d.Plot.MaxX = 7.5L;
    d.Plot.MinY = -0.125L;
    d.Plot.MaxY = 42;
    // Unlike the other fractions here, 2.5e-7 has no exact binary form, so equality after loading
    // also requires that the file carries enough digits.
    d.Plot.StepX = 2.5e-7L;
    d.Plot.StepY = 2.25L;
    d.Plot.LineThicknessMm = 1.75L;
    d.Plot.ShowAchsen = false;
    d.Plot.ShowValues = false;
    d.Plot.GitterCheck = false;
    d.Plot.DrawTermsCheck = false;
    d.Plot.CurveColors = {RGBColor(1, 2, 3), RGBColor(4, 5, 6), RGBColor(7, 8, 9)};
    d.Plot.BackgroundColor = RGBColor(0xF0, 0xF0, 0xE0);
    d.Plot.AxesColor = RGBColor(0x10, 0x20, 0x30);
    d.Plot.GridColor = RGBColor(0x40, 0x50, 0x60);
    d.Plot.Font = {"Liberation Serif", -15, false, true, true, true, RGBColor(0x80, 0, 0x80)};
    d.AutoSize = false;
    d.WidthMm = 120;
    d.HeightMm = 80;
    // "f′" of formula 2 stays undrawn (the formula is empty), yet is kept.
    d.Derivatives = {true, true, false};
    d.PointsInDiagram = true;
    return d;
}

// The settings drawn, without what the analysis boxes add.
PlotSettings Plain(PlotSettings s)
{
    // The argument is a copy, so the recorded render keeps its derivatives and marks. Unusual()
    // sets neither in Plot, and without this step a comparison with it would fail on them.
    s.DerivativeTerms = {};
    s.Marks.clear();
    return s;
}

// Drawn with the derivative of formula 1 only, as Unusual() asks.
bool DrawnAsUnusual(const PlotSettings& drawn)
{
    // Formula 1 is ticked and has a text, formula 2 is ticked but empty, and formula 3 has a text
    // but is not ticked. Only the first may therefore yield a derivative.
    return Plain(drawn) == Unusual().Plot && !drawn.DerivativeTerms[0].empty() &&
           drawn.DerivativeTerms[1].empty() && drawn.DerivativeTerms[2].empty();
}

// The caption as the window system shows it, "[*]" resolved.
QString ShownTitle(const TMainForm& form) { return form.windowHandle()->title(); }

// Answers the next unsaved-changes question with the button of that text,
// and keeps the question.
void Answer(const QString& button, QString* question = nullptr)
{
    // Has to be called before the action that asks, because the question is answered while that
    // action is still running. The string behind the pointer must live until then.
    AnswerNextDialog<QMessageBox>([button, question](QMessageBox* box) {
        if (question)
            *question = box->text();
        // Buttons are found by their visible text, so the German labels are checked as well: with
        // a different label nothing is clicked.
        for (QAbstractButton* b : box->buttons())
            if (b->text() == button)
                b->click();
    });
}

// Answers the unsaved-changes question, then keeps the text of the box
// that follows it and closes that.
void AnswerThenRead(const QString& button, QString* next)
{
    AnswerNextDialog<QMessageBox>([button, next](QMessageBox* question) {
        // The zero timer fires when control is back in the event loop, after the click below has
        // been dealt with. The second handler thus meets the box that follows and not the question
        // that is still open. The string behind next must outlive that second box, which is why
        // callers wait for it with QTRY.
        QTimer::singleShot(0, [next] {
            AnswerNextDialog<QMessageBox>([next](QMessageBox* box) {
                *next = box->text();
                box->accept();
            });
        });
        for (QAbstractButton* b : question->buttons())
            if (b->text() == button)
                b->click();
    });
}

// The keys are inserted at the cursor and the present text stays: "+1" turns "sqrt(x)" into
// "sqrt(x)+1".
void Type(QLineEdit* field, const QString& text)
{
    field->setFocus();
    QTest::keyClicks(field, text);
}

} // namespace

// Each case builds its own window and works on it through form.Documents. The outcome is read in
// three places: CurrentDocument() for the settings in the window, the fixture's renders for what
// was drawn, and ReadDocumentFile() for what is on disk. The folder is shared by all cases, so
// each uses file names of its own.
class TstDocuments : public QObject {
    Q_OBJECT
private slots:
    void init();
    void everySettingRoundTrips();
    void captionAndMark();
    void newAsksAboutUnsavedChanges_data();
    void newAsksAboutUnsavedChanges();
    void closingAsks_data();
    void closingAsks();
    void failedSaveKeepsFileAndPlot();
    void refusedFileChangesNothing();
    void unknownKeysInTheStatusBar();
    void openAndSaveAsThroughTheDialogs();
    void recentFiles();
    void droppedFileOpens();

private:
    // Lives as long as the test object and is deleted with its contents at the end of main().
    QTemporaryDir FDir;
    QString Path(const QString& name) const { return FDir.filePath(name); }
};

// QtTest calls this before each case and each data row. It wipes everything stored under this
// name, so it relies on main() having pointed XDG_CONFIG_HOME at a temporary folder beforehand.
void TstDocuments::init()
{
    // Each case starts with no recent files.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Vantlo", "Plotwerk").clear();
}

void TstDocuments::everySettingRoundTrips()
{
    FormFixture f;
    TMainForm& form = *f.form;
    const PlotDocument unusual = Unusual();
    form.ShowDocument(unusual);
    QCOMPARE(form.CurrentDocument(), unusual);
    // Drawing follows the change with a delay, so the last render is polled, whereas the document
    // can be compared at once.
    QTRY_VERIFY(DrawnAsUnusual(f.renders.back()));
    form.Documents->SaveTo(Path("alles.plotwerk"));
    QCOMPARE(ReadDocumentFile(Path("alles.plotwerk").toStdString()).Document, unusual);

    // Resetting the window between saving and opening makes sure that the second comparison sees
    // values from the file and not those left by ShowDocument(). The document has just been saved,
    // so no question is expected and no answer is prepared.
    form.Documents->New();
    QCOMPARE(form.CurrentDocument(), PlotDocument{});
    QTRY_VERIFY(f.renders.back() == PlotSettings{});
    form.Documents->OpenFile(Path("alles.plotwerk"));
    QCOMPARE(form.CurrentDocument(), unusual);
    QTRY_VERIFY(DrawnAsUnusual(f.renders.back()));
    // Opening a file starts a new history: the loaded state counts as saved, and undo cannot lead
    // back to the document before it.
    QVERIFY(!form.History.Modified());
    QVERIFY(!form.History.CanUndo());
}

void TstDocuments::captionAndMark()
{
    FormFixture f;
    TMainForm& form = *f.form;
    QCOMPARE(ShownTitle(form), QString("Vantlo Plotwerk 1.0"));
    // Closing would now ask about „Unbenannt“: the caption names it, marked.
    Type(form.Edit2, "+1");
    QCOMPARE(ShownTitle(form), QString("Unbenannt* – Vantlo Plotwerk 1.0"));
    form.Documents->SaveTo(Path("kurve.plotwerk"));
    QCOMPARE(ShownTitle(form), QString("kurve.plotwerk – Vantlo Plotwerk 1.0"));
    // Typed into the same field as "+1", but after the save. It must be an undo step of its own,
    // or the undo below would skip the saved state "sqrt(x)+1".
    Type(form.Edit2, "0");
    QCOMPARE(ShownTitle(form), QString("kurve.plotwerk* – Vantlo Plotwerk 1.0"));
    // Back at the saved state by undo: no mark.
    form.Undo->UndoAction->trigger();
    QCOMPARE(form.Edit2->text(), QString("sqrt(x)+1"));
    QCOMPARE(ShownTitle(form), QString("kurve.plotwerk – Vantlo Plotwerk 1.0"));
    // This goes back past the saved state. The text again differs from the file, so the mark
    // returns although the step is an undo.
    form.Undo->UndoAction->trigger();
    QCOMPARE(ShownTitle(form), QString("kurve.plotwerk* – Vantlo Plotwerk 1.0"));
}

void TstDocuments::newAsksAboutUnsavedChanges_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<bool>("saved");
    // "cleared" tells whether the new document replaced the old one, "saved" whether the change
    // reached the file. Cancelling does neither.
    QTest::newRow("Speichern") << "Speichern" << true << true;
    QTest::newRow("Nicht speichern") << "Nicht speichern" << true << false;
    QTest::newRow("Abbrechen") << "Abbrechen" << false << false;
}

void TstDocuments::newAsksAboutUnsavedChanges()
{
    QFETCH(QString, answer);
    QFETCH(bool, cleared);
    QFETCH(bool, saved);
    FormFixture f;
    TMainForm& form = *f.form;
    const QString file = Path("frage-" + answer + ".plotwerk");
    // Saved before the change, so the file exists in every row. It holds the state without "*2"
    // unless the answer writes it again.
    form.Documents->SaveTo(file);
    Type(form.Edit3, "*2");
    const PlotDocument changed = form.CurrentDocument();
    QString question;
    Answer(answer, &question);
    form.Documents->New();
    QCOMPARE(question, "Änderungen an „frage-" + answer + ".plotwerk“ speichern?");
    QCOMPARE(form.CurrentDocument() == PlotDocument{}, cleared);
    QCOMPARE(form.Documents->FilePath().isEmpty(), cleared);
    const auto onDisk = ReadDocumentFile(file.toStdString()).Document;
    QCOMPARE(*onDisk == changed, saved);
    // A fresh document has nothing to ask about.
    if (cleared) {
        QVERIFY(!form.History.Modified());
        // No answer is prepared here, so a question would stay open with nobody to click it.
        form.Documents->New();
    }
}

void TstDocuments::closingAsks_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("closed");
    // The answer "Speichern" to closing is tried in failedSaveKeepsFileAndPlot(), with a save that
    // cannot succeed.
    QTest::newRow("Nicht speichern") << "Nicht speichern" << true;
    QTest::newRow("Abbrechen") << "Abbrechen" << false;
}

void TstDocuments::closingAsks()
{
    QFETCH(QString, answer);
    QFETCH(bool, closed);
    FormFixture f;
    TMainForm& form = *f.form;
    Type(form.Edit1, "1");
    QString question;
    Answer(answer, &question);
    // close() returns only after the question has been answered, and its result tells whether the
    // window accepted the closing.
    QCOMPARE(form.close(), closed);
    QCOMPARE(question, QString("Änderungen an „Unbenannt“ speichern?"));
    QCOMPARE(form.isVisible(), !closed);
}

void TstDocuments::failedSaveKeepsFileAndPlot()
{
    FormFixture f;
    TMainForm& form = *f.form;
    QVERIFY(QDir(Path("ordner")).mkpath("."));
    form.Documents->SaveTo(Path("ordner/neu.plotwerk"));
    Type(form.Edit1, "+x");
    const PlotDocument plot = form.CurrentDocument();
    // Where the folder was there is now a file: the save cannot write, and
    // what stands in its way stays as it is.
    QVERIFY(QDir(Path("ordner")).removeRecursively());
    // A plain file named like the folder makes every path below it impossible. This also holds for
    // a test run as root, which permission bits would not stop.
    QFile blocker(Path("ordner"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.write("bleibt");
    blocker.close();
    // Called directly, SaveTo() passes the failure on as an exception; the same failure through
    // the menu has to end in a box instead.
    QVERIFY_THROWS_EXCEPTION(std::exception, form.Documents->SaveTo(Path("ordner/neu.plotwerk")));
    // Through the menu, as every output does: the error box says why.
    {
        // The block ends the watch before the closing below, where AnswerThenRead() deals with the
        // boxes.
        ErrorBoxWatch errors;
        form.Documents->SaveAction->trigger();
        QTRY_COMPARE(errors.boxes.size(), std::size_t(1));
        QVERIFY2(errors.boxes[0].text.contains("neu.plotwerk"), qPrintable(errors.boxes[0].text));
        QCOMPARE(errors.boxes[0].icon, QMessageBox::Critical);
    }
    QCOMPARE(form.CurrentDocument(), plot);
    // A failed save must not count as a saved state, or closing would drop the change without
    // asking.
    QVERIFY(form.History.Modified());
    QCOMPARE(ShownTitle(form), QString("neu.plotwerk* – Vantlo Plotwerk 1.0"));
    QVERIFY(blocker.open(QIODevice::ReadOnly));
    QCOMPARE(blocker.readAll(), QByteArray("bleibt"));
    // Closing, answered with a save that fails, keeps the window.
    QString shown;
    // Two boxes are expected: the question, answered with a save, and then the error of that save.
    // The second may come after close() has returned, hence the wait for its text.
    AnswerThenRead("Speichern", &shown);
    QVERIFY(!form.close());
    QTRY_VERIFY(shown.contains("neu.plotwerk"));
    QVERIFY(form.isVisible());
    QCOMPARE(form.CurrentDocument(), plot);
}

void TstDocuments::refusedFileChangesNothing()
{
    FormFixture f;
    TMainForm& form = *f.form;
    form.Documents->SaveTo(Path("gut.plotwerk"));
    Type(form.Edit1, "+2");
    const PlotDocument plot = form.CurrentDocument();
    const QString title = ShownTitle(form);
    QFile bad(Path("kaputt.plotwerk"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("{ \"kein\": Diagramm");
    bad.close();
    // The expected message comes from the reader itself, so the test checks that the text is
    // passed on unchanged without repeating its wording.
    const std::string expected = ReadDocumentFile(Path("kaputt.plotwerk").toStdString()).Error;
    QVERIFY(!expected.empty());
    // Compared at the end: a refused file must not even cause a redraw.
    const std::size_t renders = f.renders.size();
    try {
        form.Documents->OpenFile(Path("kaputt.plotwerk"));
        QFAIL("the damaged file was taken");
    } catch (const std::runtime_error& e) {
        QCOMPARE(std::string(e.what()), expected);
    }
    // Dropped on the window, after "Nicht speichern": the error box.
    QString shown;
    // The "+2" is unsaved, so the drop asks first. Even though the answer gives the change up, it
    // must survive, because the file turns out to be unreadable.
    AnswerThenRead("Nicht speichern", &shown);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(Path("kaputt.plotwerk"))});
    // The events are sent by hand in the order a real drag has, first enter, then drop. Both hold
    // only a pointer to data, which therefore has to outlive them.
    QDragEnterEvent enter(QPoint(100, 300), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&form, &enter);
    QDropEvent drop(QPointF(100, 300), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&form, &drop);
    QTRY_COMPARE(shown, WithFullStop(QString::fromStdString(expected)));
    QCOMPARE(form.CurrentDocument(), plot);
    QCOMPARE(f.renders.size(), renders);
    QCOMPARE(ShownTitle(form), title);
    // The history is untouched too: the "+2" can still be undone.
    QVERIFY(form.History.CanUndo());
    QCOMPARE(form.Documents->FilePath(), Path("gut.plotwerk"));
}

void TstDocuments::unknownKeysInTheStatusBar()
{
    FormFixture f;
    TMainForm& form = *f.form;
    // A document from a later version: one key more after the first line.
    std::string text = DocumentText(Unusual());
    const std::size_t firstLine = text.find('\n');
    // The key goes in at the start of the second line, ahead of the existing keys, which is why
    // its line ends with a comma.
    text.insert(firstLine + 1, "  \"Zukunft\": 1,\n");
    QFile file(Path("neuer.plotwerk"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.c_str());
    file.close();
    const DocumentRead read = ReadDocumentFile(Path("neuer.plotwerk").toStdString());
    // An unknown key is reported in UnknownKeys but is no reason to refuse the file: Error is for
    // files that yield no document.
    QVERIFY2(read.Document, read.Error.c_str());
    QCOMPARE(read.UnknownKeys, std::vector<std::string>{"Zukunft"});
    form.Documents->OpenFile(Path("neuer.plotwerk"));
    QCOMPARE(form.CurrentDocument(), Unusual());
    QVERIFY2(form.StatusBar1->currentMessage().contains("Zukunft"),
             qPrintable(form.StatusBar1->currentMessage()));
    QVERIFY(form.StatusBar1->currentMessage().contains("neuer.plotwerk"));
}

void TstDocuments::openAndSaveAsThroughTheDialogs()
{
    FormFixture f;
    TMainForm& form = *f.form;
    form.ShowDocument(Unusual());
    // "Speichern" without a file asks for one; the suffix is added.
    AnswerNextDialog<QFileDialog>([&](QFileDialog* d) {
        d->selectFile(Path("dialog"));
        // accept() is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(d, "accept");
    });
    form.Documents->SaveAction->trigger();
    QTRY_COMPARE(form.Documents->FilePath(), Path("dialog.plotwerk"));
    QCOMPARE(ReadDocumentFile(Path("dialog.plotwerk").toStdString()).Document, Unusual());
    // Empties the window, so that the document seen after opening can only come from the file.
    form.Documents->New();
    AnswerNextDialog<QFileDialog>([&](QFileDialog* d) {
        d->selectFile(Path("dialog.plotwerk"));
        QMetaObject::invokeMethod(d, "accept");
    });
    form.Documents->OpenAction->trigger();
    QTRY_COMPARE(form.CurrentDocument(), Unusual());
    QCOMPARE(ShownTitle(form), QString("dialog.plotwerk – Vantlo Plotwerk 1.0"));
    // Cancelled: nothing changes.
    AnswerNextDialog<QFileDialog>([&](QFileDialog* d) { d->reject(); });
    // With a file already set, a cancelled dialog must return false and leave that file as the
    // target of the next save.
    QVERIFY(!form.Documents->SaveAs());
    QCOMPARE(form.Documents->FilePath(), Path("dialog.plotwerk"));
}

void TstDocuments::recentFiles()
{
    FormFixture f;
    TMainForm& form = *f.form;
    QVERIFY(!form.Documents->RecentMenu->isEnabled());
    // Nine files for a list that holds eight: r1 drops out, and r9 to r2 remain with the newest
    // first. The number in the first formula shows later which file is open.
    for (int i = 1; i <= 9; ++i) {
        PlotDocument d;
        d.Plot.Terms[0] = std::to_string(i);
        SaveDocumentFile(Path(QString("r%1.plotwerk").arg(i)).toStdString(), d);
        form.Documents->OpenFile(Path(QString("r%1.plotwerk").arg(i)));
    }
    // Emitted by hand in place of opening the file menu; the entries are read after it, here and
    // below.
    emit form.Datei1->aboutToShow();
    const QList<QAction*> entries = form.Documents->RecentMenu->actions();
    QCOMPARE(entries.size(), 8);
    QCOMPARE(entries[0]->text(), "&1 " + Path("r9.plotwerk"));
    QCOMPARE(entries[7]->text(), "&8 " + Path("r2.plotwerk"));
    entries[3]->trigger(); // r6
    QTRY_COMPARE(form.Edit1->text(), QString("6"));
    QCOMPARE(form.Documents->FilePath(), Path("r6.plotwerk"));
    emit form.Datei1->aboutToShow();
    QCOMPARE(form.Documents->RecentMenu->actions()[0]->text(), "&1 " + Path("r6.plotwerk"));
    // A file gone leaves the list and says why.
    QVERIFY(QFile::remove(Path("r9.plotwerk")));
    ErrorBoxWatch errors;
    // Opening r6 moved it to the front, so the order is now r6, r9, r8, r7, r5 and so on, and
    // index 1 is the deleted r9.
    form.Documents->RecentMenu->actions()[1]->trigger();
    QTRY_COMPARE(errors.boxes.size(), std::size_t(1));
    emit form.Datei1->aboutToShow();
    // Eight entries less r9. The r1 pushed out earlier does not come back to fill the gap.
    QCOMPARE(form.Documents->RecentMenu->actions().size(), 7);
    QCOMPARE(form.Edit1->text(), QString("6"));
}

void TstDocuments::droppedFileOpens()
{
    FormFixture f;
    TMainForm& form = *f.form;
    SaveDocumentFile(Path("fallen.plotwerk").toStdString(), Unusual());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(Path("fallen.plotwerk"))});
    const QPoint at(100, 300);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&form, &enter);
    // The window must accept the enter event, since Qt delivers no drop to a widget that refused
    // the drag.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&form, &drop);
    QVERIFY(drop.isAccepted());
    QTRY_COMPARE(form.CurrentDocument(), Unusual());
    QCOMPARE(form.Documents->FilePath(), Path("fallen.plotwerk"));
    // Other files are not taken.
    QMimeData picture;
    picture.setUrls({QUrl::fromLocalFile(Path("bild.png"))});
    QDragEnterEvent other(at, Qt::CopyAction, &picture, Qt::LeftButton, {});
    // Cleared first, so that an accepted event can only be the window's own doing.
    other.setAccepted(false);
    QApplication::sendEvent(&form, &other);
    QVERIFY(!other.isAccepted());
}

int main(int argc, char** argv)
{
    // Recent files go to a settings folder of the test's own.
    QTemporaryDir config;
    // Must come before the application and the first QSettings, which take their folder from this
    // variable. The temporary folder is declared before app and test and is therefore destroyed
    // after both, so it still exists while they shut down.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    plotwerk::PlotwerkApplication app(argc, argv);
    TstDocuments test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_documents.moc"
