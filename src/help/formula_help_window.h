// "Hilfe" → "Formeln und Funktionen": a window beside the plot with the help
// text on formulas in a read-only text browser that screen readers read,
// and a find field.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QTextBrowser;

namespace plotwerk {

class FormulaHelpWindow : public QDialog {
    Q_OBJECT

public:
    // The text is written with the decimal separator the formula fields
    // take at the moment the window is made.
    explicit FormulaHelpWindow(QWidget* parent = nullptr);

    QLineEdit* FindField = nullptr;
    QTextBrowser* Text = nullptr;
    // "„…“ nicht gefunden" when the last search found nothing, else empty.
    QLabel* FindStatus = nullptr;

    // Finds the find field's text after the current selection, from the top
    // again at the end; fromTop searches from the start of the text.
    bool FindNext(bool fromTop = false);
};

// Shows the owner's help window, made on first use and raised afterwards;
// it stays open beside the owner without blocking it.
FormulaHelpWindow* ShowFormulaHelp(QWidget* owner);

} // namespace plotwerk
