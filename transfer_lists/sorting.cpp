#include "sorting.h"

#include "row_selection.h"
#include "sort_keys.h"
#include "vehicle_columns.h"
#include "vehicle_list_model.h"

#include <QHeaderView>
#include <QTreeView>
#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// Held in each heading: whether its next click sorts descending.
constexpr int next_reverse_role = Qt::UserRole;
const QString id_column = QStringLiteral("#0");

int column_index(const QString &col) {
    if (col == id_column)
        return 0;
    for (int i = 0; i < int(columns.size()); ++i) {
        if (col == QLatin1String(columns[i].id))
            return i + 1;
    }
    return -1;
}

QString column_id(int index) {
    return index == 0 ? id_column : QLatin1String(columns[index - 1].id);
}

// A view of the row's own text, which stays as it is while the rows are sorted.
QStringView sort_key(const VehicleRow &row, int column) {
    const QString &text = row.texts[std::size_t(column)];
    return column == 0 ? trimmed_key(text) : QStringView(text);
}

// Old positions in their new order: by value when every key is a whole number,
// else by text. Reversing the comparison, not the result, keeps equal keys in
// their order.
std::vector<int> sorted_order(const VehicleListModel &rows, int column, bool reverse) {
    std::vector<QStringView> keys;
    keys.reserve(std::size_t(rows.size()));
    for (int row = 0; row < rows.size(); ++row)
        keys.push_back(sort_key(rows.row(row), column));
    std::vector<WholeNumber> numbers;
    numbers.reserve(keys.size());
    for (QStringView key : keys) {
        std::optional<WholeNumber> number = parse_whole_number(key);
        if (!number)
            break;
        numbers.push_back(std::move(*number));
    }
    const bool numeric = numbers.size() == keys.size();

    const auto compare = [&](int a, int b) {
        return numeric ? compare_whole_numbers(numbers[a], numbers[b])
                       : keys[a].compare(keys[b], Qt::CaseSensitive);
    };
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return reverse ? compare(b, a) < 0 : compare(a, b) < 0; });
    return order;
}

// Puts the rows in their sorted order in one pass, with their selection and the
// current row.
void sort_rows(QTreeView *tree, int column, bool reverse) {
    VehicleListModel &rows = list_rows(tree);
    const std::vector<bool> selected = selected_rows(tree);
    const std::vector<int> order = sorted_order(rows, column, reverse);
    // Dropped quietly and given back in one step: the selection model would
    // otherwise follow every selected row through the new order on its own, one
    // by one. The current row follows its row through the model.
    const QPersistentModelIndex current(tree->currentIndex());
    tree->selectionModel()->reset();
    rows.reorder(order);
    if (current.isValid())
        tree->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    std::vector<bool> sorted_selected(order.size());
    for (std::size_t row = 0; row < order.size(); ++row)
        sorted_selected[row] = selected[std::size_t(order[row])];
    select_rows(tree, sorted_selected);
}

} // namespace

void sort_column(QTreeView *tree, const QString &col, bool reverse) {
    const int column = column_index(col);
    if (column < 0)
        return;
    sort_rows(tree, column, reverse);
    tree->model()->setHeaderData(column, Qt::Horizontal, !reverse, next_reverse_role);
    tree->header()->setSortIndicator(column, reverse ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void clear_sort_indicator(QTreeView *tree) {
    tree->header()->setSortIndicator(-1, Qt::AscendingOrder);
}

void connect_sort_headings(QTreeView *tree) {
    tree->header()->setSortIndicatorShown(true);
    clear_sort_indicator(tree);
    for (int column = 0; column < tree->model()->columnCount(); ++column)
        tree->model()->setHeaderData(column, Qt::Horizontal, false, next_reverse_role);
    QObject::connect(tree->header(), &QHeaderView::sectionClicked, tree, [tree](int column) {
        const bool reverse =
            tree->model()->headerData(column, Qt::Horizontal, next_reverse_role).toBool();
        sort_column(tree, column_id(column), reverse);
    });
}
