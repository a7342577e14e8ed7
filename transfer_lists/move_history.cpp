/*
 * Records which rows a move takes out of a list and where they stood, and uses those places to put
 * them back.
 */
#include "move_history.h"

#include <QHash>
#include <algorithm>

MoveStep step_of(Side from, int written_code, int earlier_code, const VehicleListModel &from_rows,
                 const std::vector<bool> &leaving) {
    MoveStep step{from, written_code, earlier_code, {}, 0};
    for (int row = 0; row < from_rows.size(); ++row) {
        if (leaving[std::size_t(row)]) {
            const VehicleRow &moved = from_rows.row(row);
            step.rows.push_back({moved.key, moved.texts[1], row});
        }
    }
    return step;
}

void put_back(const MoveStep &step, VehicleListModel &to_rows, std::vector<RowPointer> rows) {
    // Another order stamp means that the noted positions no longer fit the list.
    if (to_rows.order_stamp() != step.from_order) {
        to_rows.append(std::move(rows));
        return;
    }
    QHash<QString, int> position;
    for (const MovedRow &row : step.rows)
        position.insert(row_id(row.key), row.position);
    std::sort(rows.begin(), rows.end(), [&](const RowPointer &a, const RowPointer &b) {
        return position.value(row_id(a->key)) < position.value(row_id(b->key));
    });
    // In the order of their places, each where it stood among those before it.
    for (RowPointer &row : rows) {
        // Lowest place first: with B and D gone from A B C D E, B goes in at 1 and then D at 3. D
        // first would land behind E. The cap covers a list grown too short for the old place, as
        // when some rows did not return.
        const int at = std::min(position.value(row_id(row->key)), to_rows.size());
        to_rows.insert(at, std::move(row));
    }
}

// Needs a history with at least one step, as it takes the last one unchecked.
void keep_rest_of_last_step(MoveHistory &history, const QSet<QString> &done) {
    std::vector<MovedRow> &rows = history.back().rows;
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [&](const MovedRow &row) { return done.contains(row_id(row.key)); }),
               rows.end());
    if (rows.empty())
        history.pop_back();
}
