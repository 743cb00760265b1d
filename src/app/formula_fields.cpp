// The main window's share of the feedback on malformed formulas: each term
// field marked while its formula is malformed, and the status bar's line
// for the focused field or else the first malformed one. Everything follows
// the keystroke or the focus change at once; nothing waits, nothing pops up.
#include "app/main_form.h"

#include "app/formula_field_mark.h"

#include <QApplication>
#include <QLabel>

#include <array>

namespace plotwerk {

namespace {

std::array<QLineEdit*, FormulaFeedback::kFields> TermFields(const TMainForm& form)
{
    return {form.Edit1, form.Edit2, form.Edit3};
}

} // namespace

void TMainForm::SetUpFormulaFeedback()
{
    FormulaStatus = new QLabel(StatusBar1);
    FormulaStatus->setObjectName(QStringLiteral("FormulaStatus"));
    StatusBar1->addWidget(FormulaStatus, 1);
    FormulaChanged(0);
    FormulaChanged(1);
    FormulaChanged(2);
    FFocusConnection =
        connect(qApp, &QApplication::focusChanged, this, [this] { ShowFormulaFaults(); });
}

void TMainForm::FormulaChanged(int field)
{
    FFeedback.SetTerm(field, TermFields(*this).at(std::size_t(field))->text());
    ShowFormulaFaults();
}

void TMainForm::ShowFormulaFaults()
{
    const auto fields = TermFields(*this);
    int focused = -1;
    for (int i = 0; i < FormulaFeedback::kFields; ++i) {
        QLineEdit* field = fields.at(std::size_t(i));
        MarkFormulaField(*field, FFeedback.Message(i));
        if (QApplication::focusWidget() == field)
            focused = i;
    }
    FormulaStatus->setText(FFeedback.StatusText(focused));
}

} // namespace plotwerk
