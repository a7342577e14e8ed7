#pragma once

#include "vehicle_columns.h"
#include "vehicle_files.h"

#include <QIcon>
#include <QSize>
#include <QString>
#include <array>

// The ID column and the data columns.
inline constexpr std::size_t row_text_count = columns.size() + 1;

inline constexpr QSize row_icon_size{32, 32};
inline constexpr int row_height = row_icon_size.height() + 4;

// What a list hands out for its ID column besides the text and the thumbnail.
enum RowRole { row_id_role = Qt::UserRole, row_file_role, row_vehicle_id_role };

// "<file>::<ID>": unique across both lists and the key of the row's thumbnail.
inline QString row_id(const RowKey &key) {
    return key.file + QStringLiteral("::") + key.id;
}

// A row of a list, wherever it stands: a move or a sort carries the row itself,
// and only a load deletes rows.
struct VehicleRow {
    // The ID column's text and the four data columns' cells.
    std::array<QString, row_text_count> texts;
    RowKey key; // its identifier is row_id(key)
    QIcon thumbnail;
    // The job that makes its thumbnail in the load that made it; no_thumbnail_job
    // for a row whose thumbnail was made with it.
    std::size_t thumbnail_job = no_thumbnail_job;
    static constexpr std::size_t no_thumbnail_job = std::size_t(-1);
};
