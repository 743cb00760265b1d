// What the window says about malformed formulas: for each of the three term
// fields the fault of its formula, parsed as the plot parses it, in one line
// of German ("Formel 1, Zeichen 6: „)“ fehlt", the character counted from 1
// as the user counts), and which of those lines the status bar shows.
#pragma once

#include "formula/formula_engine.h"

#include <QString>

#include <array>

namespace plotwerk {

class FormulaFeedback {
public:
    static constexpr int kFields = 3;

    FormulaFeedback();

    // Parses the formula of field 0, 1 or 2 and keeps what is wrong with it.
    void SetTerm(int field, const QString& term);
    // The field's line; empty while its formula is well-formed or the
    // field is empty.
    const QString& Message(int field) const { return FMessages.at(std::size_t(field)); }
    // The status bar's text: the line of the formula field that has the
    // focus (field 0 to 2), or with none of them focused (-1) the line of
    // the first field whose formula is malformed.
    QString StatusText(int focusedField) const;

private:
    TFormulaEngine FEngine;
    std::array<QString, kFields> FMessages;
};

} // namespace plotwerk
