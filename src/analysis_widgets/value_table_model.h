// The value table for a table view: x and one column per formula titled
// with its field and text ("f1: x^2-4"), 10 significant digits with the
// user's separator, empty where undefined, 0 where rounding alone made the
// value.
#pragma once

#include "analysis/value_table.h"

#include <QAbstractTableModel>

#include <optional>

namespace plotwerk {

class ValueTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The model keeps the table it is given; none shows no cells and no
    // titles at all.
    void SetTable(std::optional<analysis::ValueTable> table);
    // The table shown, empty for none.
    const analysis::ValueTable& Table() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::optional<analysis::ValueTable> FTable;
};

} // namespace plotwerk
