/*
 * Serves the rows of one list to Qt's views as a flat table and changes them in place. Views read
 * through data() and headerData(), while appends, takes and reorders edit the row vector between
 * the matching begin and end calls or layout signals, so that views and persistent indexes stay in
 * step. The model owns its rows through unique pointers: a taken row keeps its address and passes
 * to the caller. Only a reset or a reorder advances the order stamp.
 */
#include "vehicle_list_model.h"

#include <QTreeView>
#include <algorithm>

int VehicleListModel::rowCount(const QModelIndex &parent) const {
    // Only the invisible root has rows; a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : size();
}

int VehicleListModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(row_text_count);
}

QVariant VehicleListModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid())
        return {};
    const VehicleRow &shown = row(index.row());
    const int column = index.column();
    // Texts exist for every column; the roles further down are answered for the ID column alone.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return shown.texts[std::size_t(column)];
    if (column != 0)
        return {};
    switch (role) {
    case Qt::DecorationRole:
        return shown.thumbnail;
    case Qt::SizeHintRole:
        return QSize(id_column_width, row_height);
    case row_id_role:
        return row_id(shown.key);
    case row_file_role:
        return shown.key.file;
    case row_vehicle_id_role:
        return shown.key.id;
    default:
        return {};
    }
}

Qt::ItemFlags VehicleListModel::flags(const QModelIndex &index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

QVariant VehicleListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= int(row_text_count))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return headings[std::size_t(section)];
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(section == 0 ? Qt::AlignRight : Qt::AlignLeft) |
                                   Qt::AlignVCenter);
    case Qt::UserRole:
        return heading_values[std::size_t(section)];
    default:
        return {};
    }
}

bool VehicleListModel::setHeaderData(int section, Qt::Orientation orientation,
                                     const QVariant &value, int role) {
    if (orientation != Qt::Horizontal || section < 0 || section >= int(row_text_count))
        return false;
    // EditRole is the default role, so a call without a role sets the heading's text.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        headings[std::size_t(section)] = value.toString();
    else if (role == Qt::UserRole)
        heading_values[std::size_t(section)] = value;
    else
        return false;
    emit headerDataChanged(orientation, section, section);
    return true;
}

void VehicleListModel::append(std::vector<RowPointer> more) {
    // An empty batch would announce a range whose last row lies before its first, which Qt does
    // not allow.
    if (more.empty())
        return;
    // The last row is inclusive: 3 rows added to 10 are announced as 10 to 12.
    beginInsertRows({}, size(), size() + int(more.size()) - 1);
    rows.insert(rows.end(), std::make_move_iterator(more.begin()),
                std::make_move_iterator(more.end()));
    endInsertRows();
}

void VehicleListModel::append(RowPointer row) {
    std::vector<RowPointer> one;
    one.push_back(std::move(row));
    append(std::move(one));
}

// `position` runs from 0 to size(); size() itself adds the row at the end.
void VehicleListModel::insert(int position, RowPointer row) {
    beginInsertRows({}, position, position);
    rows.insert(rows.begin() + position, std::move(row));
    endInsertRows();
}

RowPointer VehicleListModel::take(int position) {
    beginRemoveRows({}, position, position);
    RowPointer taken = std::move(rows[std::size_t(position)]);
    rows.erase(rows.begin() + position);
    endRemoveRows();
    return taken;
}

std::vector<RowPointer> VehicleListModel::take(const std::vector<bool> &marked) {
    std::vector<RowPointer> taken;
    // From the bottom up, so that the runs above keep their places.
    for (int end = size(); end > 0;) {
        if (!marked[std::size_t(end - 1)]) {
            --end;
            continue;
        }
        // Grows the run upwards while flags are set, so that [begin, end) is removed with one
        // signal pair instead of one per row.
        int begin = end - 1;
        while (begin > 0 && marked[std::size_t(begin - 1)])
            --begin;
        beginRemoveRows({}, begin, end - 1);
        // Collects the run bottom up, before the erase changes size(). With 10 rows and a run of 3
        // to 5, begin is 3 and end is 6: rbegin() + 4 is row 5, and rbegin() + 7, row 2, is the
        // exclusive end.
        taken.insert(taken.end(), std::make_move_iterator(rows.rbegin() + (size() - end)),
                     std::make_move_iterator(rows.rbegin() + (size() - begin)));
        rows.erase(rows.begin() + begin, rows.begin() + end);
        endRemoveRows();
        end = begin;
    }
    // Runs and the rows in them were gathered bottom up, so one reversal restores the display
    // order.
    std::reverse(taken.begin(), taken.end());
    return taken;
}

std::vector<RowPointer> VehicleListModel::take_all() {
    beginResetModel();
    ++order_changes;
    std::vector<RowPointer> taken = std::move(rows);
    rows.clear();
    endResetModel();
    return taken;
}

void VehicleListModel::row_changed(int position) {
    emit dataChanged(index(position, 0), index(position, int(row_text_count) - 1));
}

std::vector<const VehicleRow *> VehicleListModel::row_addresses() const {
    std::vector<const VehicleRow *> addresses;
    addresses.reserve(rows.size());
    for (const RowPointer &row : rows)
        addresses.push_back(row.get());
    return addresses;
}

void VehicleListModel::reorder(const std::vector<int> &order) {
    // Must come before any row moves, as views may turn what they hold into persistent indexes on
    // this signal.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    ++order_changes;
    // The inverse of `order`, which must name each old position exactly once: a repeated one would
    // yield a null row, a missing one would delete its row. For order {2, 0, 1} it becomes {1, 2,
    // 0}: old row 0 now stands at 1.
    std::vector<int> new_position(order.size());
    std::vector<RowPointer> sorted;
    sorted.reserve(order.size());
    for (std::size_t position = 0; position < order.size(); ++position) {
        new_position[std::size_t(order[position])] = int(position);
        sorted.push_back(std::move(rows[std::size_t(order[position])]));
    }
    rows = std::move(sorted);
    // These indexes still carry old row numbers; each is mapped to its row's new place, in the
    // same column.
    const QModelIndexList held = persistentIndexList();
    QModelIndexList moved;
    moved.reserve(held.size());
    for (const QModelIndex &index : held)
        moved.append(this->index(new_position[std::size_t(index.row())], index.column()));
    changePersistentIndexList(held, moved);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

VehicleListModel &list_rows(const QTreeView *tree) {
    // The cast is unchecked: the tree's model must be the VehicleListModel itself, with no proxy
    // between them.
    return *static_cast<VehicleListModel *>(tree->model());
}
