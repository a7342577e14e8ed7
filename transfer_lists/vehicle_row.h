#pragma once

#include "vehicle_columns.h"
#include "vehicle_files.h"

#include <QSize>
#include <QTreeWidgetItem>
#include <array>

class QIcon;

// The ID column and the data columns.
inline constexpr std::size_t row_text_count = columns.size() + 1;

// Item data of a row's ID column.
enum RowRole { row_id_role = Qt::UserRole, row_file_role, row_vehicle_id_role };

// A row of a list. Its five cell texts, identifier, file, vehicle ID and size are
// held as plain members and handed to the list by data(): a plain item keeps
// every value in a variant of a list per column, and filling those took 1–2 µs a
// row against half a microsecond for this one, on the window's thread while a load
// makes its 10,000 rows. Qt gives a QTreeWidget's rows their data no other way than
// through the item's data(). The thumbnail stays the item's own icon: the item
// stores it and tells the list of every change.
class VehicleRow final : public QTreeWidgetItem {
public:
    // `texts`: the ID column's text and the four data columns' cells.
    VehicleRow(QString row_id, RowKey key, std::array<QString, row_text_count> texts, QSize size,
               const QIcon &icon);

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant &value) override;

private:
    // Where `values` holds the value of the column and role; -1 where it does not.
    static int held(int column, int role);

    // The texts, then the identifier, the file and the vehicle ID.
    std::array<QString, row_text_count + 3> values;
    QSize size;
};
