/*
 * Hides the rows of both lists that do not hold the filter text, through each view's hidden flags,
 * so the models keep every row. set_filter stores the trimmed text and has narrow_lists go over
 * the lists, which also mends selection and current row; connect_row_filter applies the stored
 * text to rows inserted later. The functions share filter_text: while it is empty, they take it
 * that no row is hidden.
 */
#include "row_filter.h"

#include "row_selection.h"
#include "vehicle_lists.h"

#include <QTreeView>

namespace {

// Shows the rows from `first` to `last` that hold the text and hides the others.
void narrow_rows(QTreeView *tree, QStringView text, int first, int last) {
    const VehicleListModel &rows = list_rows(tree);
    for (int row = first; row <= last; ++row) {
        const bool hide = !row_matches(rows.row(row), text);
        // A row already in the wanted state is left alone, which spares the view a needless
        // layout.
        if (tree->isRowHidden(row, {}) != hide)
            tree->setRowHidden(row, {}, hide);
    }
}

// The shown row nearest to `row`, below it first; -1 when the list shows none.
int nearest_shown_row(const QTreeView *tree, int row) {
    // Any shown row below wins, even if one above is closer: with rows 3 and 9 shown, row 4 gives
    // 9.
    const int rows = tree->model()->rowCount();
    for (int below = row; below < rows; ++below) {
        if (!tree->isRowHidden(below, {}))
            return below;
    }
    for (int above = row - 1; above >= 0; --above) {
        if (!tree->isRowHidden(above, {}))
            return above;
    }
    return -1;
}

void narrow_list(QTreeView *tree, QStringView text) {
    // Read before narrowing, as selected_rows leaves out hidden rows and the newly hidden ones
    // would go unnoticed.
    std::vector<bool> selected = selected_rows(tree);
    narrow_rows(tree, text, 0, tree->model()->rowCount() - 1);
    bool hidden_selected = false;
    for (std::size_t row = 0; row < selected.size(); ++row) {
        if (selected[row] && tree->isRowHidden(int(row), {})) {
            selected[row] = false;
            hidden_selected = true;
        }
    }
    // select_rows only adds, so dropping rows means clearing first; an unaffected selection is not
    // disturbed.
    if (hidden_selected) {
        tree->selectionModel()->clearSelection();
        select_rows(tree, selected);
    }
    const QModelIndex current = tree->currentIndex();
    if (current.isValid() && tree->isRowHidden(current.row(), {})) {
        const int nearest = nearest_shown_row(tree, current.row());
        // NoUpdate moves the current row without selecting it; with no row shown, the invalid
        // index leaves none current.
        tree->selectionModel()->setCurrentIndex(nearest < 0 ? QModelIndex()
                                                            : current.siblingAtRow(nearest),
                                                QItemSelectionModel::NoUpdate);
    }
}

} // namespace

bool row_matches(const VehicleRow &row, QStringView text) {
    if (QStringView(row.key.id).contains(text, Qt::CaseInsensitive))
        return true;
    // Starts at 1, as the key's ID compared above stands in for column 0.
    for (std::size_t column = 1; column < row.texts.size(); ++column) {
        if (QStringView(row.texts[column]).contains(text, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

void set_filter(VehicleLists &lists, const QString &text) {
    const QString trimmed = text.trimmed();
    if (trimmed == lists.filter_text)
        return;
    // Must come before the assignment: show_every_row returns at once when filter_text is already
    // empty, and the rows would stay hidden.
    if (trimmed.isEmpty())
        show_every_row(lists);
    lists.filter_text = trimmed;
    narrow_lists(lists);
    update_counts(lists);
}

void narrow_lists(VehicleLists &lists) {
    // With no text, every row is shown already.
    if (lists.filter_text.isEmpty())
        return;
    for (QTreeView *tree : {lists.left_tree, lists.right_tree})
        narrow_list(tree, lists.filter_text);
}

void show_every_row(VehicleLists &lists) {
    // Only a text hides rows, and the empty text is set once every row is shown.
    if (lists.filter_text.isEmpty())
        return;
    for (QTreeView *tree : {lists.left_tree, lists.right_tree}) {
        for (int row = 0; row < tree->model()->rowCount(); ++row) {
            if (tree->isRowHidden(row, {}))
                tree->setRowHidden(row, {}, false);
        }
    }
}

void connect_row_filter(VehicleLists &lists) {
    for (QTreeView *tree : {lists.left_tree, lists.right_tree}) {
        // With the tree as context the connection ends when the tree does; `lists` is captured by
        // reference and must outlive it.
        QObject::connect(tree->model(), &QAbstractItemModel::rowsInserted, tree,
                         [&lists, tree](const QModelIndex &, int first, int last) {
                             if (!lists.filter_text.isEmpty())
                                 narrow_rows(tree, lists.filter_text, first, last);
                         });
    }
}

int shown_row_count(const QTreeView *tree) {
    // Counted through the view, since the model's row count includes hidden rows.
    int shown = 0;
    for (int row = 0; row < tree->model()->rowCount(); ++row) {
        if (!tree->isRowHidden(row, {}))
            ++shown;
    }
    return shown;
}
