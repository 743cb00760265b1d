// "Schriftart...": OK in the font dialog without a change gives the plot's
// font back unchanged and makes no undo step; the way there and back
// (setting, dialog font, dialog, setting) keeps every setting of a table
// of fonts, at several resolutions. The dialog speaks German, as on a
// German desktop.
#include "form_fixture.h"

#include "app/qt_translations.h"
#include "document_window/undo_wiring.h"
#include "settings/dialog_font.h"
#include "support/prerequisite.h"

#include <QFontDatabase>
#include <QFontDialog>

using namespace plotwerk;
using namespace plotwerk::test;

Q_DECLARE_METATYPE(plotwerk::PlotFont)

namespace plotwerk {
// How QCOMPARE shows a font that differs.
char* toString(const PlotFont& font)
{
    return QTest::toString(QStringLiteral("%1, %2 px%3%4%5%6, colour %7")
                               .arg(QString::fromStdString(font.Name))
                               .arg(font.Height)
                               .arg(font.Bold ? ", bold" : "")
                               .arg(font.Italic ? ", italic" : "")
                               .arg(font.Underline ? ", underlined" : "")
                               .arg(font.StrikeOut ? ", struck out" : "")
                               .arg(font.Color, 6, 16, QChar(u'0')));
}
} // namespace plotwerk

namespace {

PlotFont Font(const char* name, int height, bool bold, bool italic, bool underline = false,
              bool strikeOut = false)
{
    PlotFont font;
    font.Name = name;
    font.Height = height;
    font.Bold = bold;
    font.Italic = italic;
    font.Underline = underline;
    font.StrikeOut = strikeOut;
    font.Color = TColor(0x563412);
    return font;
}

// Fonts at the given resolutions; the window's screen has 96 dpi.
void FontTable(bool otherResolutions)
{
    QTest::addColumn<PlotFont>("font");
    QTest::addColumn<int>("dpi");
    QTest::newRow("default: Courier New, 8.25 pt, bold") << PlotFont{} << 96;
    QTest::newRow("plain") << Font("Courier New", -11, false, false) << 96;
    QTest::newRow("bold") << Font("Courier New", -13, true, false) << 96;
    QTest::newRow("italic") << Font("Courier New", -13, false, true) << 96;
    QTest::newRow("bold italic") << Font("Courier New", -13, true, true) << 96;
    QTest::newRow("10.5 pt") << Font("Courier New", -14, false, false) << 96;
    QTest::newRow("11.25 pt, underlined") << Font("Courier New", -15, true, false, true) << 96;
    QTest::newRow("struck out") << Font("Courier New", -16, false, true, false, true) << 96;
    QTest::newRow("installed face") << Font("DejaVu Sans", -12, false, false) << 96;
    QTest::newRow("installed face, bold italic") << Font("DejaVu Sans", -17, true, true) << 96;
    QTest::newRow("face the system maps") << Font("Arial", -16, true, false) << 96;
    if (otherResolutions) {
        QTest::newRow("face the system maps, 120 dpi") << Font("Arial", -16, true, false) << 120;
        QTest::newRow("7.5 pt at 144 dpi") << Font("Courier New", -15, false, true) << 144;
        QTest::newRow("6.75 pt at 192 dpi") << Font("Courier New", -18, true, true) << 192;
    }
    QTest::newRow("large") << Font("Liberation Mono", -48, false, false) << 96;
}

} // namespace

class TstFontDialog : public QObject {
    Q_OBJECT

public:
    explicit TstFontDialog(bool german) : FGerman(german) { }

private:
    bool FGerman;

private slots:
    // Qt's own texts in German, as on a German desktop: the dialog's style
    // names are then not the faces' own.
    void initTestCase()
    {
        PLOTWERK_REQUIRE(FGerman, "Qt's German translations (qt6-translations-l10n)");
    }

    // The settings through a real font dialog accepted as it opened.
    void roundTripThroughTheDialog_data() { FontTable(true); }
    void roundTripThroughTheDialog()
    {
        QFETCH(PlotFont, font);
        QFETCH(int, dpi);
        QFontDialog dialog;
        dialog.setCurrentFont(FontForDialog(font, dpi));
        const QFont shown = dialog.currentFont();
        // The dialog shows the font's weight and slant (the faces here have
        // all four styles) and its size to the nearest whole point.
        QCOMPARE(shown.bold(), font.Bold);
        QCOMPARE(shown.italic(), font.Italic);
        QCOMPARE(shown.underline(), font.Underline);
        QCOMPARE(shown.strikeOut(), font.StrikeOut);
        QCOMPARE(shown.pointSize(), qRound(-font.Height * 72.0 / dpi));
        QTimer::singleShot(0, &dialog, &QDialog::accept);
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(FontFromDialog(dialog.selectedFont(), shown, font, dpi), font);
    }

    // The window: OK without a change keeps the plot's font and its labels,
    // and "Rückgängig" stays as it was.
    void unchangedFontMakesNoStep_data() { FontTable(false); }
    void unchangedFontMakesNoStep()
    {
        QFETCH(PlotFont, font);
        QFETCH(int, dpi);
        FormFixture f;
        QCOMPARE(f.form->PaintBox1->logicalDpiX(), dpi);
        PlotDocument document = f.form->CurrentDocument();
        document.Plot.Font = font;
        f.form->ShowDocument(document);
        f.form->History.Reset(f.form->CurrentDocument());
        f.form->Undo->Refresh();
        const QString undoText = f.form->Undo->UndoAction->text();
        f.renders.clear();
        AnswerNextDialog<QFontDialog>([](QFontDialog* d) { d->accept(); });
        f.form->FontBtn->click();
        QCOMPARE(f.renders.size(), std::size_t(1));
        QCOMPARE(f.renders[0].Font, font);
        QCOMPARE(f.form->CurrentPlotSettings().Font, font);
        QCOMPARE(f.form->History.StepCount(), std::size_t(0));
        QVERIFY(!f.form->History.CanUndo());
        QCOMPARE(f.form->Undo->UndoAction->text(), undoText);
    }

    // A change still is one step, named "Schriftart".
    void changedFontIsOneStep()
    {
        FormFixture f;
        // The user picks the face's style of the other slant.
        AnswerNextDialog<QFontDialog>([](QFontDialog* d) {
            const QFont current = d->currentFont();
            const QString family = current.family();
            for (const QString& style : QFontDatabase::styles(family)) {
                QFont other = QFontDatabase::font(family, style, current.pointSize());
                if (other.bold() == current.bold() && other.italic() != current.italic()) {
                    other.setStyleName(style);
                    d->setCurrentFont(other);
                    break;
                }
            }
            d->accept();
        });
        const PlotFont before = f.form->CurrentPlotSettings().Font;
        f.form->FontBtn->click();
        const PlotFont after = f.form->CurrentPlotSettings().Font;
        QCOMPARE(after.Italic, !before.Italic);
        QCOMPARE(after.Bold, before.Bold);
        QCOMPARE(after.Height, before.Height);
        QCOMPARE(after.Name, before.Name);
        QCOMPARE(f.form->History.StepCount(), std::size_t(1));
        QCOMPARE(f.form->Undo->UndoAction->text().remove(u'&'),
                 QStringLiteral("Rückgängig: Schriftart"));
    }
};

int main(int argc, char** argv)
{
    plotwerk::PlotwerkApplication app(argc, argv);
    const bool german = plotwerk::InstallQtTranslations(app, {QStringLiteral("de_DE")});
    TstFontDialog test(german);
    return QTest::qExec(&test, argc, argv);
}
#include "tst_font_dialog.moc"
