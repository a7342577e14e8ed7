#include "moving.h"

#include "list_refresh.h"
#include "move_thread.h"
#include "row_filter.h"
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

Move move_to(const VehicleLists &lists, Side to) {
    return {tree_of(lists, other_side(to)), tree_of(lists, to), location_code(lists.view_mode, to),
            to == Side::layout ? MAX_LEFT : std::numeric_limits<int>::max(), std::nullopt};
}

Move move_out_of(const VehicleLists &lists, const QTreeView *from) {
    return move_to(lists, from == lists.left_tree ? Side::vitrine : Side::layout);
}

int room_in(const Move &move) {
    return move.target_limit - list_rows(move.to).size();
}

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

MoveFailure failure_of(const VehicleRow &row, FileOutcome outcome = {}) {
    return {row.key.id, row.texts[1], std::move(outcome), 0, 0};
}

// The rows grouped by their files, each file where its first row stands.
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
                  const VehiclesUpdate &update, const FileStamp &read) {
    if (!update.outcome.ok()) {
        // The vehicle whose line is missing, else the file's first.
        const VehicleRow &named = *file.rows[std::size_t(std::max<qsizetype>(update.missing, 0))];
        running.failure = failure_of(named, update.outcome);
        running.failure->moved = running.moved;
        running.failure->stayed = int(running.taking.size()) + running.limited - running.moved;
        return;
    }
    for (const qsizetype vehicle : update.moved_on) {
        const VehicleRow *row = file.rows[std::size_t(vehicle)];
        running.left_alone.insert(row);
        running.refused.append(failure_of(*row, {file.file, FileFault::changed, {}}));
    }
    // If no other program wrote the file since the watch last looked, the file the
    // rewrite left is no change to refresh.
    note_own_write(lists.watch, file.file, read);
    ++running.files_written;
    running.moved += int(file.rows.size()) - int(update.moved_on.size());
    if (lists.move_progressed)
        lists.move_progressed(running.moved, int(running.taking.size()));
}

// The rows of the files written, without those left alone, in the order they
// stand in `from`, with their positions there.
std::vector<bool> rows_leaving(const RunningMove &running, const MoveWork &work) {
    QSet<const VehicleRow *> written;
    for (std::size_t file = 0; file < running.files_written; ++file) {
        for (const VehicleRow *row : work.files[file].rows) {
            if (!running.left_alone.contains(row))
                written.insert(row);
        }
    }
    const VehicleListModel &from_rows = list_rows(running.move.from);
    std::vector<bool> leaving(std::size_t(from_rows.size()), false);
    for (int row = 0; row < from_rows.size() && !written.isEmpty(); ++row)
        leaving[std::size_t(row)] = written.contains(&from_rows.row(row));
    return leaving;
}

// Selects, of the rows that were selected as the move began, those still in its
// list and shown.
void select_still_selected(const RunningMove &running) {
    QTreeView *from = running.move.from;
    from->selectionModel()->clearSelection();
    const VehicleListModel &from_rows = list_rows(from);
    const QSet<const VehicleRow *> selected(running.selected.begin(), running.selected.end());
    std::vector<bool> still_selected(std::size_t(from_rows.size()), false);
    for (int row = 0; row < from_rows.size(); ++row)
        still_selected[std::size_t(row)] =
            !from->isRowHidden(row, {}) && selected.contains(&from_rows.row(row));
    select_rows(from, still_selected);
}

// Where the rows went: the last of them in view, in the list that received them.
void scroll_to(QTreeView *tree, const VehicleRow *row) {
    const VehicleListModel &rows = list_rows(tree);
    for (int position = rows.size() - 1; position >= 0; --position) {
        if (&rows.row(position) == row) {
            tree->scrollTo(tree->model()->index(position, 0));
            return;
        }
    }
}

void move_finished(VehicleLists &lists, RunningMove &running, const MoveWork &work) {
    const std::vector<bool> leaving = rows_leaving(running, work);
    const bool any = std::find(leaving.begin(), leaving.end(), true) != leaving.end();
    std::optional<MoveStep> step;
    if (!running.taken_back && any) {
        const Side from = running.move.from == lists.left_tree ? Side::layout : Side::vitrine;
        step = step_of(from, running.move.code, location_code(lists.view_mode, from),
                       list_rows(running.move.from), leaving);
    }
    std::vector<RowPointer> rows;
    // Cleared in one step before the rows leave and given back to the rows that
    // stay once all have left: with the selection in place Qt walks all its ranges
    // for every row taken out, which for many selected rows takes seconds. The rows
    // the filter hides are shown meanwhile for the same reason. The current row
    // stays; Qt moves it when its row leaves. A take-back leaves the rows it kept
    // back selected, whatever was before.
    if (any) {
        show_every_row(lists);
        running.move.from->selectionModel()->clearSelection();
        rows = list_rows(running.move.from).take(leaving);
    }
    const VehicleRow *last = rows.empty() ? nullptr : rows.back().get();
    if (running.taken_back) {
        QSet<QString> done;
        for (const RowPointer &row : rows)
            done.insert(row_id(row->key));
        for (const MoveFailure &left : running.refused)
            done.insert(row_id({left.outcome.file, left.id}));
        keep_rest_of_last_step(lists.history, done);
        put_back(*running.taken_back, list_rows(running.move.to), std::move(rows));
    } else {
        list_rows(running.move.to).append(std::move(rows));
    }
    if (any)
        narrow_lists(lists);
    if (any || running.taken_back)
        select_still_selected(running);
    if (last)
        scroll_to(running.move.to, last);
    if (step) {
        step->from_order = list_rows(running.move.from).order_stamp();
        lists.history.push_back(std::move(*step));
    }
    update_counts(lists);
    if (lists.move_ended)
        lists.move_ended();
    release_refreshes(lists);
    if ((step || running.taken_back) && lists.history_changed)
        lists.history_changed();
    if (running.failure && lists.move_failed)
        lists.move_failed(*running.failure);
    if (!running.refused.isEmpty() && lists.take_back_refused)
        lists.take_back_refused(running.refused);
    if (!running.failure && running.limited > 0 && !work.cancelled && lists.move_limited)
        lists.move_limited(running.moved,
                           int(running.taking.size()) + running.limited - running.moved);
}

// Writes the files of the rows `running` takes, each file once for all its rows,
// the files in the order of their first rows, on the move's thread; the rows move
// once their files say where they now stand, so the lists never run ahead of the
// files. The move stops at the first file that cannot be written, and its rows
// and those of the files after it stay.
void start(VehicleLists &lists, std::shared_ptr<RunningMove> running) {
    auto work = std::make_shared<MoveWork>();
    work->code = running->move.code;
    work->only_from = running->move.only_from;
    work->files = files_of(running->taking);
    // A refresh meanwhile would move rows by what a file said before the move.
    hold_refreshes(lists);
    if (lists.move_started)
        lists.move_started(int(running->taking.size()));
    lists.moving.start(
        work,
        [&lists, running, work](std::size_t file, const VehiclesUpdate &update,
                                const FileStamp &read) {
            file_written(lists, *running, work->files[file], update, read);
        },
        [&lists, running, work] { move_finished(lists, *running, *work); });
}

std::vector<VehicleRow *> selected_in(const QTreeView *tree) {
    const std::vector<bool> selected = selected_rows(tree);
    const VehicleListModel &rows = list_rows(tree);
    std::vector<VehicleRow *> chosen;
    for (int row = 0; row < int(selected.size()); ++row) {
        if (selected[std::size_t(row)])
            chosen.push_back(&rows.row(row));
    }
    return chosen;
}

} // namespace

void move_selected_rows(VehicleLists &lists, const QTreeView *from) {
    if (move_running(lists))
        return;
    auto running = std::make_shared<RunningMove>();
    running->move = move_out_of(lists, from);
    running->selected = selected_in(from);
    if (running->selected.empty())
        return;
    const int room = std::max(0, room_in(running->move));
    const std::size_t taking = std::min(running->selected.size(), std::size_t(room));
    running->taking.assign(running->selected.begin(), running->selected.begin() + taking);
    running->limited = int(running->selected.size() - taking);
    if (running->taking.empty()) {
        if (lists.move_limited)
            lists.move_limited(0, running->limited);
        return;
    }
    start(lists, std::move(running));
}

bool would_move_rows(const VehicleLists &lists, const QTreeView *from) {
    const Move move = move_out_of(lists, from);
    return !move_running(lists) && room_in(move) > 0 && move.from->selectionModel()->hasSelection();
}

bool can_take_back(const VehicleLists &lists) {
    return !lists.history.empty();
}

void take_back_move(VehicleLists &lists) {
    if (move_running(lists) || lists.history.empty())
        return;
    auto running = std::make_shared<RunningMove>();
    running->taken_back = lists.history.back();
    const MoveStep &step = *running->taken_back;
    running->move = move_to(lists, step.from);
    running->move.code = step.earlier_code;
    running->move.only_from = step.written_code;
    QHash<QString, VehicleRow *> shown;
    const VehicleListModel &from_rows = list_rows(running->move.from);
    for (int row = 0; row < from_rows.size(); ++row)
        shown.insert(row_id(from_rows.row(row).key), &from_rows.row(row));
    const int room = std::max(0, room_in(running->move));
    for (const MovedRow &moved : step.rows) {
        VehicleRow *row = shown.value(row_id(moved.key));
        if (!row) {
            running->refused.append(
                {moved.key.id, moved.description, {moved.key.file, FileFault::missing, {}}, 0, 0});
            continue;
        }
        // Those that a failure, a cancel or the limit keep back are left selected.
        running->selected.push_back(row);
        if (int(running->taking.size()) < room)
            running->taking.push_back(row);
        else
            ++running->limited;
    }
    start(lists, std::move(running));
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
