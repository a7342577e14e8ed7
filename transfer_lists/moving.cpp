#include "moving.h"

#include "row_selection.h"
#include "vehicle_lists.h"

#include <QHash>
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

// The rows of one vehicle file that a move takes, top to bottom, and their IDs.
struct FileRows {
    QString file;
    std::vector<int> rows;
    QStringList ids;
};

// The rows grouped by their files, each file where its first row stands.
std::vector<FileRows> rows_by_file(const VehicleListModel &list, const std::vector<int> &rows) {
    std::vector<FileRows> files;
    QHash<QString, std::size_t> file_index;
    for (const int row : rows) {
        const RowKey &key = list.row(row).key;
        auto index = file_index.constFind(key.file);
        if (index == file_index.cend()) {
            index = file_index.insert(key.file, files.size());
            files.push_back({key.file, {}, {}});
        }
        files[*index].rows.push_back(row);
        files[*index].ids.append(key.id);
    }
    return files;
}

// Moves the topmost selected rows that the target list has room for to its end,
// in the order they stood, once their files say where they now stand, so the
// lists never run ahead of the files. Each file is written once for all its rows,
// the files in the order of their first rows; the move stops at the first that
// cannot be, and its rows and those of the files after it stay.
void move_selected(VehicleLists &lists, const Move &move) {
    const std::vector<bool> selected = selected_rows(move.from);
    const int selected_count = int(std::count(selected.begin(), selected.end(), true));
    VehicleListModel &from_rows = list_rows(move.from);
    const int room = move.target_limit - list_rows(move.to).size();
    std::vector<int> may_move;
    for (int row = 0; row < int(selected.size()) && int(may_move.size()) < room; ++row) {
        if (selected[row])
            may_move.push_back(row);
    }
    std::vector<bool> moved(selected.size(), false);
    int moved_count = 0;
    std::optional<MoveFailure> failure;
    for (const FileRows &file : rows_by_file(from_rows, may_move)) {
        VehiclesUpdate update = update_vehicles_file(file.file, file.ids, move.code);
        if (!update.outcome.ok()) {
            // The vehicle whose line is missing, else the file's first.
            const VehicleRow &named =
                from_rows.row(file.rows[std::size_t(std::max<qsizetype>(update.missing, 0))]);
            failure = MoveFailure{named.key.id, named.texts[1], std::move(update.outcome),
                                  moved_count, selected_count - moved_count};
            break;
        }
        for (const int row : file.rows)
            moved[std::size_t(row)] = true;
        moved_count += int(file.rows.size());
    }
    if (moved_count > 0) {
        // Cleared in one step before the first row leaves and given back to the
        // rows that stay once all have left: with the selection in place Qt walks
        // all its ranges for every row taken out, which for many selected rows
        // takes seconds. The current row stays; Qt moves it when its row leaves.
        move.from->selectionModel()->clearSelection();
        std::vector<RowPointer> leaving;
        leaving.reserve(std::size_t(moved_count));
        for (int row = 0; row < int(moved.size()); ++row) {
            if (moved[std::size_t(row)])
                leaving.push_back(from_rows.take(row - int(leaving.size())));
        }
        list_rows(move.to).append(std::move(leaving));
        select_rows(move.from, still_selected(selected, moved));
    }
    update_counts(lists);
    if (failure && lists.move_failed)
        lists.move_failed(*failure);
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
