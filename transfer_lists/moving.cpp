#include "moving.h"

#include "move_thread.h"
#include "row_selection.h"
#include "vehicle_lists.h"

#include <QHash>
#include <QSet>
#include <QTreeView>
#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace {

// A move out of one list into the other: the location code it writes and the
// most rows it may bring the target list to.
struct Move {
    QTreeView *from;
    QTreeView *to;
    int code;
    int target_limit;
};

Move move_out_of(const VehicleLists &lists, const QTreeView *from) {
    const Side to = from == lists.left_tree ? Side::vitrine : Side::layout;
    return {tree_of(lists, other_side(to)), tree_of(lists, to), location_code(lists.view_mode, to),
            to == Side::layout ? MAX_LEFT : std::numeric_limits<int>::max()};
}

bool has_room(const Move &move) {
    return list_rows(move.to).size() < move.target_limit;
}

// A move from its start on the window's thread until its rows have moved.
struct RunningMove {
    Move move;
    std::vector<VehicleRow *> selected; // as the move began, top to bottom
    int limited = 0;                    // of them, those the target list had no room for
    int rows = 0;                       // of them, those whose files it writes
    int moved = 0;                      // of them, those whose files it has written
    std::size_t files_written = 0;
    std::optional<MoveFailure> failure;
};

// The selected rows that the target list has room for, grouped by their files,
// each file where its first row stands.
std::vector<FileMove> files_of(const std::vector<VehicleRow *> &rows) {
    std::vector<FileMove> files;
    QHash<QString, std::size_t> file_index;
    for (VehicleRow *row : rows) {
        auto index = file_index.constFind(row->key.file);
        if (index == file_index.cend()) {
            index = file_index.insert(row->key.file, files.size());
            files.push_back({row->key.file, {}, {}});
        }
        files[*index].rows.push_back(row);
        files[*index].ids.append(row->key.id);
    }
    return files;
}

void file_written(VehicleLists &lists, RunningMove &running, const FileMove &file,
                  const VehiclesUpdate &update) {
    if (!update.outcome.ok()) {
        // The vehicle whose line is missing, else the file's first.
        const VehicleRow &named = *file.rows[std::size_t(std::max<qsizetype>(update.missing, 0))];
        running.failure = MoveFailure{named.key.id, named.texts[1], update.outcome, running.moved,
                                      int(running.selected.size()) - running.moved};
        return;
    }
    ++running.files_written;
    running.moved += int(file.rows.size());
    if (lists.move_progressed)
        lists.move_progressed(running.moved, running.rows);
}

// Moves the rows of the files written to the end of the target list, in the order
// they stood, and leaves the other rows that were selected selected.
void move_written_rows(const RunningMove &running, const MoveWork &work) {
    QSet<const VehicleRow *> written;
    for (std::size_t file = 0; file < running.files_written; ++file) {
        for (const VehicleRow *row : work.files[file].rows)
            written.insert(row);
    }
    if (written.isEmpty())
        return;
    VehicleListModel &from_rows = list_rows(running.move.from);
    std::vector<bool> leaving(std::size_t(from_rows.size()), false);
    for (int row = 0; row < from_rows.size(); ++row)
        leaving[std::size_t(row)] = written.contains(&from_rows.row(row));
    // Cleared in one step before the rows leave and given back to the rows that
    // stay once all have left: with the selection in place Qt walks all its ranges
    // for every row taken out, which for many selected rows takes seconds. The
    // current row stays; Qt moves it when its row leaves.
    running.move.from->selectionModel()->clearSelection();
    list_rows(running.move.to).append(from_rows.take(leaving));
    const QSet<const VehicleRow *> selected(running.selected.begin(), running.selected.end());
    std::vector<bool> still_selected(std::size_t(from_rows.size()), false);
    for (int row = 0; row < from_rows.size(); ++row)
        still_selected[std::size_t(row)] = selected.contains(&from_rows.row(row));
    select_rows(running.move.from, still_selected);
}

void move_finished(VehicleLists &lists, const RunningMove &running, const MoveWork &work) {
    move_written_rows(running, work);
    update_counts(lists);
    if (lists.move_ended)
        lists.move_ended();
    if (running.failure) {
        if (lists.move_failed)
            lists.move_failed(*running.failure);
    } else if (running.limited > 0 && !work.cancelled && lists.move_limited) {
        lists.move_limited(running.moved, int(running.selected.size()) - running.moved);
    }
}

// Moves the topmost selected rows that the target list has room for to its end,
// in the order they stood, once their files say where they now stand, so the
// lists never run ahead of the files. Each file is written once for all its rows,
// the files in the order of their first rows, on the move's thread; the move
// stops at the first that cannot be, and its rows and those of the files after it
// stay.
void start_move(VehicleLists &lists, const Move &move) {
    const std::vector<bool> selected = selected_rows(move.from);
    auto running = std::make_shared<RunningMove>();
    running->move = move;
    const VehicleListModel &from_rows = list_rows(move.from);
    for (int row = 0; row < int(selected.size()); ++row) {
        if (selected[std::size_t(row)])
            running->selected.push_back(&from_rows.row(row));
    }
    const int room = move.target_limit - list_rows(move.to).size();
    running->rows = std::min(int(running->selected.size()), room);
    running->limited = int(running->selected.size()) - running->rows;
    auto work = std::make_shared<MoveWork>();
    work->code = move.code;
    work->files = files_of(std::vector<VehicleRow *>(running->selected.begin(),
                                                     running->selected.begin() + running->rows));
    if (lists.move_started)
        lists.move_started(running->rows);
    lists.moving.start(
        work,
        [&lists, running, work](std::size_t file, const VehiclesUpdate &update) {
            file_written(lists, *running, work->files[file], update);
        },
        [&lists, running, work] { move_finished(lists, *running, *work); });
}

} // namespace

void move_selected_rows(VehicleLists &lists, const QTreeView *from) {
    if (move_running(lists))
        return;
    const Move move = move_out_of(lists, from);
    if (!move.from->selectionModel()->hasSelection())
        return;
    if (has_room(move)) {
        start_move(lists, move);
    } else if (lists.move_limited) {
        const std::vector<bool> selected = selected_rows(move.from);
        lists.move_limited(0, int(std::count(selected.begin(), selected.end(), true)));
    }
}

bool would_move_rows(const VehicleLists &lists, const QTreeView *from) {
    const Move move = move_out_of(lists, from);
    return !move_running(lists) && has_room(move) && move.from->selectionModel()->hasSelection();
}

bool move_running(const VehicleLists &lists) {
    return lists.moving.busy();
}

void cancel_move(VehicleLists &lists) {
    if (lists.moving.running)
        lists.moving.running->cancelled = true;
}

void move_right(VehicleLists &lists) {
    move_selected_rows(lists, lists.left_tree);
}

void move_left(VehicleLists &lists) {
    move_selected_rows(lists, lists.right_tree);
}

void move_row(VehicleLists &lists, QTreeView *from, int row) {
    if (move_running(lists))
        return;
    from->selectionModel()->setCurrentIndex(from->model()->index(row, 0),
                                            QItemSelectionModel::ClearAndSelect |
                                                QItemSelectionModel::Rows);
    move_selected_rows(lists, from);
}
