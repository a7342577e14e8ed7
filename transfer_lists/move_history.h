#pragma once

#include "location_codes.h"
#include "vehicle_files.h"
#include "vehicle_list_model.h"

#include <QSet>
#include <QString>
#include <vector>

// A row that a move took out of a list, and where it stood there before.
struct MovedRow {
    RowKey key;
    QString description; // as the row showed it, to name it should it be gone
    int position = 0;
};

// What one move did, so that it can be taken back: the rows it moved out of
// `from`, top to bottom as they stood, the code it wrote to their vehicles and the
// code they had before.
struct MoveStep {
    Side from = Side::layout;
    int written_code = 0;
    int earlier_code = 0;
    std::vector<MovedRow> rows;
    // The order stamp of `from` after the move: while it is the same, the rows go
    // back to their places, else to the end of the list.
    int from_order = 0;
};

// The moves that can still be taken back, the latest last. A load forgets them.
using MoveHistory = std::vector<MoveStep>;

// The step of a move out of `from`, whose rows are those `leaving` marks in
// `from_rows`, before they leave.
MoveStep step_of(Side from, int written_code, int earlier_code, const VehicleListModel &from_rows,
                 const std::vector<bool> &leaving);

// Puts the rows a take-back of `step` returns where they stood, if their list has
// kept its order since, else at its end.
void put_back(const MoveStep &step, VehicleListModel &to_rows, std::vector<RowPointer> rows);

// Leaves of the latest step the rows not in `done` (row identifiers), those that a
// failure, a cancel or the limit kept from going back; without any, the step goes.
void keep_rest_of_last_step(MoveHistory &history, const QSet<QString> &done);
