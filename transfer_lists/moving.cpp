#include "moving.h"

#include "list_refresh.h"
#include "row_selection.h"
#include "vehicle_lists.h"

#include <QTreeView>
#include <algorithm>
#include <limits>
#include <optional>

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

// The rows that were selected, without those that have left the list.
std::vector<bool> still_selected(const std::vector<bool> &selected,
                                 const std::vector<bool> &moved) {
    std::vector<bool> stayed;
    stayed.reserve(selected.size());
    for (std::size_t row = 0; row < selected.size(); ++row) {
        if (!moved[row])
            stayed.push_back(selected[row]);
    }
    return stayed;
}

// Moves the selected rows to the end of the target list, each only after its file
// says where it now stands, so the lists never run ahead of the files.
void move_selected(VehicleLists &lists, const Move &move) {
    hold_refreshes(lists);
    const std::vector<bool> selected = selected_rows(move.from);
    const int selected_count = int(std::count(selected.begin(), selected.end(), true));
    std::vector<bool> moved(selected.size(), false);
    int moved_count = 0;
    std::optional<MoveFailure> failure;
    for (int row = 0; row < int(selected.size()); ++row) {
        if (!selected[row])
            continue;
        if (!has_room(move))
            break;
        // The rows above that moved have left the list.
        VehicleListModel &from_rows = list_rows(move.from);
        const VehicleRow &shown = from_rows.row(row - moved_count);
        // As the rewrite finds the file: if no other program wrote it since the
        // watch last looked, the file the rewrite leaves is no change to refresh.
        const FileStamp read = file_stamp(shown.key.file);
        FileOutcome outcome = update_row_file(shown.key, move.code);
        if (!outcome.ok()) {
            failure = MoveFailure{shown.key.id, shown.texts[1], std::move(outcome), moved_count,
                                  selected_count - moved_count};
            break;
        }
        note_own_write(lists.watch, shown.key.file, read, file_stamp(shown.key.file));
        // Cleared in one step before the first row leaves and given back to the
        // rows that stay once all have left: with the selection in place Qt walks
        // all its ranges for every row taken out, which for many selected rows
        // takes seconds. The current row stays; Qt moves it when its row leaves.
        if (moved_count == 0)
            move.from->selectionModel()->clearSelection();
        list_rows(move.to).append(from_rows.take(row - moved_count));
        moved[row] = true;
        ++moved_count;
    }
    if (moved_count > 0)
        select_rows(move.from, still_selected(selected, moved));
    update_counts(lists);
    if (failure && lists.move_failed)
        lists.move_failed(*failure);
    release_refreshes(lists);
}

} // namespace

void move_selected_rows(VehicleLists &lists, const QTreeView *from) {
    const Move move = move_out_of(lists, from);
    if (has_room(move))
        move_selected(lists, move);
}

bool would_move_rows(const VehicleLists &lists, const QTreeView *from) {
    const Move move = move_out_of(lists, from);
    return has_room(move) && move.from->selectionModel()->hasSelection();
}

void move_right(VehicleLists &lists) {
    move_selected_rows(lists, lists.left_tree);
}

void move_left(VehicleLists &lists) {
    move_selected_rows(lists, lists.right_tree);
}

void move_row(VehicleLists &lists, QTreeView *from, int row) {
    from->selectionModel()->setCurrentIndex(from->model()->index(row, 0),
                                            QItemSelectionModel::ClearAndSelect |
                                                QItemSelectionModel::Rows);
    move_selected_rows(lists, from);
}
