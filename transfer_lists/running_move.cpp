#include "running_move.h"

#include "list_refresh.h"
#include "move_threads.h"
#include "row_filter.h"
#include "row_selection.h"

#include <QHash>
#include <QTreeView>
#include <algorithm>
#include <limits>

Move move_to(const VehicleLists &lists, Side to) {
    return {tree_of(lists, other_side(to)), tree_of(lists, to), location_code(lists.view_mode, to),
            to == Side::layout ? MAX_LEFT : std::numeric_limits<int>::max(), std::nullopt};
}

int room_in(const Move &move) {
    return move.target_limit - list_rows(move.to).size();
}

namespace {

MoveFailure failure_of(const VehicleRow &row, FileOutcome outcome = {}) {
    return {row.key.id, row.texts[1], std::move(outcome), 0, 0};
}

// The rows grouped by their files, each file where its first row stands.
std::vector<FileMove> files_of(const std::vector<VehicleRow *> &rows) {
    std::vector<FileMove> files;
    QHash<QString, std::size_t> file_index;
    std::size_t last = 0;
    for (VehicleRow *row : rows) {
        // Rows of one file mostly stand together: the file before is looked at first.
        if (files.empty() || files[last].file != row->key.file) {
            auto index = file_index.constFind(row->key.file);
            if (index == file_index.cend()) {
                index = file_index.insert(row->key.file, files.size());
                files.push_back({row->key.file, {}, {}});
            }
            last = *index;
        }
        files[last].rows.push_back(row);
        files[last].ids.append(row->key.id);
    }
    return files;
}

void file_written(VehicleLists &lists, RunningMove &running, const FileMove &file,
                  const FileWritten &written) {
    const VehiclesUpdate &update = written.update;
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
    note_own_write(lists.watch, file.file, update.read, written.written);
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

} // namespace

void start_move(VehicleLists &lists, std::shared_ptr<RunningMove> running) {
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
        [&lists, running, work](std::size_t file, const FileWritten &written) {
            file_written(lists, *running, work->files[file], written);
        },
        [&lists, running, work] { move_finished(lists, *running, *work); });
}
