#pragma once

struct VehicleLists;

// What the lists cannot do without holding, in megabytes: the parts of the memory
// goal's `needed_mb`.

// The pixels of the distinct thumbnails the lists hold: the rows' and those kept
// for later loads.
double thumbnail_mb(const VehicleLists &lists);

// The records of the last load, and the rows both lists hold with their models,
// counted together so that a text they share counts once, with the record. Each
// text that has memory of its own: its UTF-16 characters, the header before them
// and the allocator's 16 bytes; each record: its place in the list of records;
// each row: the row itself with the allocator's 16 bytes, and its place in its
// model.
struct RowsMemory {
    double records_mb = 0;
    double rows_mb = 0;
};
RowsMemory records_and_rows_mb(const VehicleLists &lists);
