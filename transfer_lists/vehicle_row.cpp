/*
 * Keeps a row's texts and identifiers in one array of strings and answers reads from it, leaving
 * roles it does not hold, such as the icon, to QTreeWidgetItem. Reads and writes both find their
 * slot through held(), so they agree on where a value lives.
 */
#include "vehicle_row.h"

#include <QIcon>

namespace {

constexpr int text_count = int(row_text_count);
// The identifiers follow the texts in the same array: with five texts in slots 0 to 4, held_row_id
// is 5.
enum HeldValue { held_row_id = text_count, held_file, held_vehicle_id };

} // namespace

VehicleRow::VehicleRow(QString row_id, RowKey key, std::array<QString, row_text_count> texts,
                       QSize size, const QIcon &icon)
    : QTreeWidgetItem(UserType), size(size) {
    std::move(texts.begin(), texts.end(), values.begin());
    values[held_row_id] = std::move(row_id);
    values[held_file] = std::move(key.file);
    values[held_vehicle_id] = std::move(key.id);
    setIcon(0, icon);
}

// Gives the slot in values, or -1 for what is not kept there, which callers must check before
// indexing.
int VehicleRow::held(int column, int role) {
    // Both roles share one slot, so an edited text is also the one displayed.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return column >= 0 && column < text_count ? column : -1;
    if (column != 0)
        return -1;
    switch (role) {
    case row_id_role:
        return held_row_id;
    case row_file_role:
        return held_file;
    case row_vehicle_id_role:
        return held_vehicle_id;
    default:
        return -1;
    }
}

QVariant VehicleRow::data(int column, int role) const {
    const int value = held(column, role);
    if (value >= 0)
        return values[value];
    if (column == 0 && role == Qt::SizeHintRole)
        return size;
    return QTreeWidgetItem::data(column, role);
}

// The item stores the value too, unread: storing it tells the list of the change.
void VehicleRow::setData(int column, int role, const QVariant &value) {
    const int member = held(column, role);
    if (member >= 0)
        values[member] = value.toString();
    else if (column == 0 && role == Qt::SizeHintRole)
        size = value.toSize();
    QTreeWidgetItem::setData(column, role, value);
}
