// The value table's cells for the view.
#include "analysis_widgets/value_table_model.h"

#include "analysis_view/value_table_text.h"
#include "formula/decimal_separator.h"

#include <utility>

namespace plotwerk {

// Serves one optional table to the view: SetTable swaps it inside a model reset, so the view
// rereads its size, cells and titles together. Column 0 is x and the formulas follow. Cell texts
// are made on request and not stored.
void ValueTableModel::SetTable(std::optional<analysis::ValueTable> table)
{
    beginResetModel();
    FTable = std::move(table);
    endResetModel();
}

const analysis::ValueTable& ValueTableModel::Table() const
{
    // A shared empty table gives callers a valid reference when none is set. A reference to
    // FTable's content lasts only until the next SetTable.
    static const analysis::ValueTable kNone;
    return FTable ? *FTable : kNone;
}

int ValueTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() || !FTable ? 0 : int(FTable->Xs.size());
}

int ValueTableModel::columnCount(const QModelIndex& parent) const
{
    // One more for x: three formulas give four columns.
    return parent.isValid() || !FTable ? 0 : int(FTable->Columns.size()) + 1;
}

QVariant ValueTableModel::data(const QModelIndex& index, int role) const
{
    if (!FTable || !index.isValid())
        return {};
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    return QString::fromStdString(ValueTableCell(*FTable, std::size_t(index.row()),
                                                 std::size_t(index.column()), DecimalSeparator()));
}

QVariant ValueTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!FTable)
        return {};
    // Rows are numbered from 1 for the reader, while the model counts from 0.
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    const auto column = std::size_t(section);
    if (role == Qt::DisplayRole)
        return QString::fromStdString(ValueTableTitles(*FTable).at(column));
    // The whole formula where the title had to cut it.
    if (role == Qt::ToolTipRole && column > 0 && column <= FTable->Formulas.size())
        return QString::fromStdString(ValueTableHeader(*FTable).at(column) + ": " +
                                      FTable->Formulas[column - 1]);
    return {};
}

} // namespace plotwerk
