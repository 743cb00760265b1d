// "Wertetabelle": the formulas' values from a start to an end by a step, in
// a table (x, "f1: x^2-4", ...) that follows the fields and the formulas,
// its columns as wide as their numbers; copied as tab-separated text with
// the user's separator, saved as CSV a spreadsheet of the user's language
// reads (";" and the decimal comma in German, RFC 4180 otherwise).
#pragma once

#include "analysis/value_table.h"
#include "analysis_widgets/analysis_window.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace plotwerk {

class ValueTableModel;

class ValueTableDialog : public QDialog {
    Q_OBJECT
public:
    explicit ValueTableDialog(const AnalysisWindow& window);

    // Shows the dialog with start, end and step from the plot's x range
    // and scale step.
    void Open();

    QLineEdit* StartEdit = nullptr; // "Anfang"
    QLineEdit* EndEdit = nullptr;   // "Ende"
    QLineEdit* StepEdit = nullptr;  // "Schrittweite"
    QTableView* TableView = nullptr;
    QLabel* Message = nullptr; // why there is no table, or the row count
    QPushButton* CopyButton = nullptr;
    QPushButton* SaveButton = nullptr;

    const analysis::ValueTable& Table() const;
    // Where "Speichern..." writes: a file dialog's answer, empty for none.
    std::function<QString(QWidget*)> AskFileName;

    // Handlers.
    void FieldsChange();
    void KopierenClick();
    void SpeichernClick();

private:
    // Each column as wide as its widest cell and its title.
    void FitColumns();

    AnalysisWindow FWindow;
    ValueTableModel* FModel; // holds the table
};

} // namespace plotwerk
