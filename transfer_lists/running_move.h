#pragma once

#include "move_history.h"
#include "vehicle_lists.h"

#include <QList>
#include <QSet>
#include <memory>
#include <optional>
#include <vector>

class QTreeView;

// A move on its way, from the choice of its rows until they have arrived: what
// the moves and the take-backs share.

// A move out of one list into the other: the location code it writes, the most
// rows it may bring the target list to and, taking a move back, the code a
// vehicle must still have to be written.
struct Move {
    QTreeView *from;
    QTreeView *to;
    int code;
    int target_limit;
    std::optional<int> only_from;
};

// The move into the list of `to`, out of the other.
Move move_to(const VehicleLists &lists, Side to);

// The rows the target list has room for.
int room_in(const Move &move);

// A move from its start on the window's thread until its rows have moved.
struct RunningMove {
    Move move;
    std::vector<VehicleRow *> selected; // selected in `from` as the move began, top to bottom
    std::vector<VehicleRow *> taking;   // the rows whose files it writes
    int limited = 0;                    // rows it would take that the target list had no room for
    int moved = 0;                      // rows of the files written so far
    std::size_t files_written = 0;
    // Taking a move back: rows left where they are, as their vehicles changed
    // since, and the step taken back.
    QSet<const VehicleRow *> left_alone;
    QList<MoveFailure> refused;
    std::optional<MoveStep> taken_back;
    std::optional<MoveFailure> failure;
};

// Writes the files of the rows `running` takes, each file once for all its rows,
// the files in the order of their first rows, on the lists' move threads; the rows
// move once their files say where they now stand, so the lists never run ahead of
// the files. The move stops at the first file that cannot be written, and its rows
// and those of the files after it stay.
void start_move(VehicleLists &lists, std::shared_ptr<RunningMove> running);
