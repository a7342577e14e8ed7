/*
 * Turns a view's selection into one flag per row and back again, so that callers can clear it,
 * change the rows and restore it.
 */
#include "row_selection.h"

#include <QItemSelection>
#include <QTreeView>

std::vector<bool> selected_rows(const QTreeView *tree) {
    std::vector<bool> selected(tree->model()->rowCount(), false);
    for (const QItemSelectionRange &range : tree->selectionModel()->selection()) {
        // A range can span hidden rows, so each row is checked.
        for (int row = range.top(); row <= range.bottom(); ++row)
            selected[row] = !tree->isRowHidden(row, {});
    }
    return selected;
}

void select_rows(QTreeView *tree, const std::vector<bool> &selected) {
    QItemSelection selection;
    const QAbstractItemModel *model = tree->model();
    const int last_column = model->columnCount() - 1;
    const int rows = int(selected.size());
    for (int row = 0; row < rows;) {
        if (!selected[row]) {
            ++row;
            continue;
        }
        const int first = row;
        while (row < rows && selected[row])
            ++row;
        // `row` is now one past the run: flags 0,1,1,0,1 give the ranges 1 to 2 and 4 to 4.
        selection.select(model->index(first, 0), model->index(row - 1, last_column));
    }
    tree->selectionModel()->select(selection, QItemSelectionModel::Select);
}
