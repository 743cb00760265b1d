// The value table's window: three fields, the table, a line that says why
// there is no table, and the two commands.
#include "analysis_widgets/value_table_dialog.h"

#include "analysis_text/value_table_csv.h"
#include "analysis_view/number_text.h"
#include "analysis_view/value_table_text.h"
#include "analysis_widgets/value_table_model.h"
#include "file/whole_file.h"
#include "formula/decimal_separator.h"
#include "settings/spin_text.h"

#include <QApplication>
#include <QFontMetrics>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace plotwerk {

namespace {

// Builds the value table window and keeps its table in step with the fields and formulas. Open
// fills the three fields from the plot's settings, and FieldsChange, run by Open and by later
// edits, checks them, puts a new table into FModel, fits the columns and sets the message and
// buttons. FModel holds the only table; copying and saving turn it into text when clicked.
// Handlers connected through the guarded helper report their errors to FWindow.ReportError.
QString AskCsvFileName(QWidget* parent)
{
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Wertetabelle speichern"),
                                        QStringLiteral("wertetabelle.csv"),
                                        QStringLiteral("CSV-Datei (*.csv)"));
}

} // namespace

ValueTableDialog::ValueTableDialog(const AnalysisWindow& window)
    : QDialog(window.Window),
      AskFileName(AskCsvFileName),
      FWindow(window),
      FModel(new ValueTableModel(this))
{
    const auto guarded = [this](void (ValueTableDialog::*handler)()) {
        return Guarded(FWindow.ReportError, [this, handler] { (this->*handler)(); });
    };
    setObjectName(QStringLiteral("ValueTableDialog"));
    setWindowTitle(QStringLiteral("Wertetabelle"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    const auto field = [&](const char* name, const QString& label) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setAccessibleName(label);
        fields->addRow(label + QLatin1Char(':'), edit);
        // FieldsChange reads all three fields, so none may get a text before the last one exists;
        // the constructor sets no text and leaves that to Open.
        connect(edit, &QLineEdit::textChanged, this, guarded(&ValueTableDialog::FieldsChange));
        return edit;
    };
    StartEdit = field("StartEdit", QStringLiteral("Anfang"));
    EndEdit = field("EndEdit", QStringLiteral("Ende"));
    StepEdit = field("StepEdit", QStringLiteral("Schrittweite"));
    layout->addLayout(fields);
    Message = new QLabel(this);
    Message->setObjectName(QStringLiteral("Message"));
    layout->addWidget(Message);
    TableView = new QTableView(this);
    TableView->setObjectName(QStringLiteral("TableView"));
    TableView->setAccessibleName(QStringLiteral("Wertetabelle"));
    TableView->setModel(FModel);
    // Each column as wide as its widest number and its title (FitColumns):
    // a number is never wrapped or cut.
    TableView->setWordWrap(false);
    // Interactive leaves the widths to setColumnWidth and to the user's dragging; the stretching
    // and content-sized modes would override what FitColumns sets.
    TableView->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    layout->addWidget(TableView);
    auto* buttons = new QDialogButtonBox(this);
    // The action role keeps the dialog open after copying or saving. Only the reject role closes
    // it, which merely hides it, so it can be opened again.
    CopyButton = buttons->addButton(QStringLiteral("Kopieren"), QDialogButtonBox::ActionRole);
    SaveButton = buttons->addButton(QStringLiteral("Speichern..."), QDialogButtonBox::ActionRole);
    buttons->addButton(QStringLiteral("Schließen"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(CopyButton, &QPushButton::clicked, this, guarded(&ValueTableDialog::KopierenClick));
    connect(SaveButton, &QPushButton::clicked, this, guarded(&ValueTableDialog::SpeichernClick));
    layout->addWidget(buttons);
    // The table follows the formulas as the plot does.
    for (QLineEdit* edit : window.Formulas)
        connect(edit, &QLineEdit::textChanged, this,
                [this, follow = guarded(&ValueTableDialog::FieldsChange)] {
                    // Hidden, the dialog computes nothing; Open calls FieldsChange and so picks up
                    // formulas edited meanwhile.
                    if (isVisible())
                        follow();
                });
    resize(480, 520);
}

const analysis::ValueTable& ValueTableDialog::Table() const { return FModel->Table(); }

// Each call overwrites the fields with the plot's values, even when the dialog is already open.
void ValueTableDialog::Open()
{
    const PlotSettings s = FWindow.Settings();
    const char separator = DecimalSeparator();
    const auto text = [&](Extended v) { return QString::fromStdString(FullText(v, separator)); };
    {
        // The blockers keep FieldsChange from running after each setText with a mix of old and new
        // values. They end with this block, and the single call below builds the table.
        const QSignalBlocker a(StartEdit), b(EndEdit), c(StepEdit);
        // The plot's range may run backwards: MinX 5 and MaxX -5 give start -5 and end 5, which
        // FieldsChange accepts, whereas start 5 and end -5 would be refused.
        StartEdit->setText(text(fmin(s.MinX, s.MaxX)));
        EndEdit->setText(text(fmax(s.MinX, s.MaxX)));
        StepEdit->setText(text(s.StepX));
    }
    FieldsChange();
    show();
    raise();
    activateWindow();
}

void ValueTableDialog::FieldsChange()
{
    const char separator = DecimalSeparator();
    const auto number = [&](QLineEdit* edit) {
        return ConvertSpinText(edit->text(), SpinValueType::Float, separator);
    };
    const std::optional<Extended> a = number(StartEdit), b = number(EndEdit), s = number(StepEdit);
    // Empty means the input is valid. The first failed check decides the message, and the order
    // matters: the values are compared only once all three are numbers, and the rows are counted
    // only for a positive step and a start not behind the end. The negated comparison also refuses
    // a step that is not a number.
    QString why;
    if (!a || !b || !s)
        why = QStringLiteral("„%1“ ist keine Zahl")
                  .arg((!a   ? StartEdit
                        : !b ? EndEdit
                             : StepEdit)
                           ->text());
    else if (!(*s > 0))
        why = QStringLiteral("Die Schrittweite muss größer als 0 sein");
    else if (*a > *b)
        why = QStringLiteral("Der Anfang liegt hinter dem Ende");
    else if (!analysis::ValueTableRows(*a, *b, *s))
        why = QStringLiteral("Die Tabelle hätte mehr als %1 Zeilen").arg(analysis::kMostTableRows);
    // Dropped before the new one is made, so refused input or an error in the computation never
    // leaves an outdated table on view.
    FModel->SetTable(std::nullopt);
    if (why.isEmpty()) {
        const PlotSettings settings = FWindow.Settings();
        FModel->SetTable(analysis::MakeValueTable(settings.Terms, *a, *b, *s));
        FitColumns();
        // The same variable now carries the row count, so one label serves both the refusal and
        // the success.
        why = QStringLiteral("%1 Zeilen").arg(Table().Xs.size());
    }
    Message->setText(why);
    // Without a table, Table() returns an empty one, so refused input disables both commands.
    CopyButton->setEnabled(!Table().Xs.empty());
    SaveButton->setEnabled(!Table().Xs.empty());
}

void ValueTableDialog::KopierenClick()
{
    QApplication::clipboard()->setText(
        QString::fromStdString(ValueTableTabText(Table(), DecimalSeparator())));
}

void ValueTableDialog::SpeichernClick()
{
    // An empty answer means the user cancelled, and nothing is written.
    const QString path = AskFileName(this);
    if (path.isEmpty())
        return;
    // What a spreadsheet of the user's language reads: ";" and the decimal
    // comma in German, RFC 4180 with the point otherwise.
    WriteFileWhole(
        path, QByteArray::fromStdString(ValueTableCsv(Table(), CsvDialectFor(DecimalSeparator()))));
}

// Finds one widest row per column from character widths and has the view measure only that cell,
// which spares it a size hint for each row of a long table.
void ValueTableDialog::FitColumns()
{
    const QFontMetrics metrics(TableView->font());
    // Remembers the width of each character, with -1 for not yet measured; the mask in the lambda
    // keeps the index below 128.
    std::array<int, 128> advances{};
    advances.fill(-1);
    const auto advance = [&](char c) {
        int& known = advances[std::size_t(static_cast<unsigned char>(c) & 0x7F)];
        if (known < 0)
            known = metrics.horizontalAdvance(QLatin1Char(c));
        return known;
    };
    const std::vector<std::size_t> widest =
        ValueTableWidestRows(Table(), DecimalSeparator(), advance);
    const int grid = TableView->showGrid() ? 1 : 0;
    for (int c = 0; c < FModel->columnCount(); ++c) {
        // The title's width is the minimum. With a title of 80 pixels, a widest cell of 95 and a
        // grid line of 1, the column becomes max(80, 96) = 96. Without a table there are no
        // columns and the loop does not run.
        int width = TableView->horizontalHeader()->sectionSizeHint(c);
        if (!Table().Xs.empty())
            width = std::max(
                width,
                TableView->sizeHintForIndex(FModel->index(int(widest[std::size_t(c)]), c)).width() +
                    grid);
        TableView->setColumnWidth(c, width);
    }
}

} // namespace plotwerk
