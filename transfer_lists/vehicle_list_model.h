#pragma once

#include "vehicle_row.h"

#include <QAbstractTableModel>
#include <memory>
#include <vector>

class QTreeView;

using RowPointer = std::unique_ptr<VehicleRow>;

// The rows of one list, in the order it shows them. A list of many vehicles
// makes, sorts and moves its rows as plain records: a QTreeWidget's items are
// slow to make, and a sort took every row out and put it back, its view laying
// out all rows again (bench/README.md). Qt lets a view read rows of one's own
// only through a model.
class VehicleListModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Keeps the heading's text (Qt::DisplayRole or Qt::EditRole) or one other value
    // (Qt::UserRole).
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;

    int size() const { return int(rows.size()); }
    // Changes whenever the rows are put in another order or replaced all at once
    // (a sort, a load), but not when rows are added or taken out.
    int order_stamp() const { return order_changes; }
    VehicleRow &row(int position) const { return *rows[std::size_t(position)]; }

    void append(std::vector<RowPointer> more);
    void append(RowPointer row);
    void insert(int position, RowPointer row);
    RowPointer take(int position);
    // Takes out the rows flagged in `marked`, one flag per row, each run of
    // neighbouring rows in one step; gives them top to bottom.
    std::vector<RowPointer> take(const std::vector<bool> &marked);
    std::vector<RowPointer> take_all();
    // Tells the views that the row's texts or thumbnail have changed.
    void row_changed(int position);
    // Where each row is, in order: a copy that another thread may read while the
    // list changes, as long as no row it names is deleted.
    std::vector<const VehicleRow *> row_addresses() const;
    // Puts the rows in `order`, their old positions in the new order; what the views
    // hold of a row (the current row) follows it.
    void reorder(const std::vector<int> &order);

private:
    std::vector<RowPointer> rows;
    int order_changes = 0;
    std::array<QString, row_text_count> headings;
    std::array<QVariant, row_text_count> heading_values;
};

// The rows of a list that setup_tree gave its model.
VehicleListModel &list_rows(const QTreeView *tree);
