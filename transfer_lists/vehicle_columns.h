#pragma once

#include "vehicle_lines.h"

#include <array>

// The four data columns of both lists, in display order. Column 0 of a list is
// the ID column ("#0"), with the thumbnail and the vehicle's ID.
struct DataColumn {
    const char *id;                // column identifier
    const char *text_key;          // interface text of its heading
    QString VehicleRecord::*field; // the record's field shown in it
    int width;                     // pixels
};

inline constexpr int id_column_width = 120;

inline constexpr std::array<DataColumn, 4> columns = {{
    {"Beskrivelse", "column_description", &VehicleRecord::description, 150},
    {"Litra", "column_litra", &VehicleRecord::litra, 100},
    {"Adresse", "column_address", &VehicleRecord::address, 60},
    {"Maerke", "column_brand", &VehicleRecord::brand, 120},
}};
