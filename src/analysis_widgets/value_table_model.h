// The value table for a table view: x and one column per formula titled
// with its field and text ("f1: x^2-4"), 10 significant digits with the
// user's separator, empty where undefined, 0 where rounding alone made the
// value.
#pragma once

#include "analysis/value_table.h"

#include <QAbstractTableModel>

namespace plotwerk {

class ValueTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetTable(const analysis::ValueTable* table);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const analysis::ValueTable* FTable = nullptr;
};

} // namespace plotwerk
