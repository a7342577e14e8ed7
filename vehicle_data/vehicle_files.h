#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One vehicle line of a vehicle file.
struct VehicleRecord {
    QString file;     // full path of the vehicle file
    QStringList cols; // the line's fields, 21 or more; 0 is the ID, 2 the location code
};

// Location codes (field 2), compared as exact text.
namespace standort {
inline constexpr int loco_layout = 0;
inline constexpr int loco_vitrine = 1;
inline constexpr int wagon_layout = 2;
inline constexpr int wagon_vitrine = 3;
} // namespace standort

// Which vehicle of which file a row stands for. Kept apart rather than parsed
// back out of "file::id", since a path or an ID may itself hold "::".
struct RowKey {
    QString file;
    QString id;
};

// The records of every vehicle file directly in `data_dir`, files in the order the
// folder lists them, lines in file order. Files that cannot be read are passed over.
QList<VehicleRecord> read_vehicle_files(const QString &data_dir);

// Sets the location code of the vehicle `row.id` in `row.file` to `new_standort`
// (0 to 3), on every line that carries that ID. Fails, leaving the file as it
// was, when the file cannot be read or replaced, no line carries the ID, or another
// program changed the file between this read and the replacement.
bool update_row_file(const RowKey &row, int new_standort);
