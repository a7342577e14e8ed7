#include "moving.h"

#include "row_selection.h"
#include "running_move.h"
#include "vehicle_lists.h"

#include <QHash>
#include <QTreeView>
#include <algorithm>
#include <vector>

namespace {

Move move_out_of(const VehicleLists &lists, const QTreeView *from) {
    return move_to(lists, from == lists.left_tree ? Side::vitrine : Side::layout);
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
    start_move(lists, std::move(running));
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
    start_move(lists, std::move(running));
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
