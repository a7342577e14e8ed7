#include "sorting.h"

#include "row_selection.h"
#include "sort_keys.h"
#include "vehicle_columns.h"

#include <QHeaderView>
#include <QTreeWidget>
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

QString sort_key(const QTreeWidgetItem *item, int column) {
    return column == 0 ? trimmed_key(item->text(0)) : item->text(column);
}

// Old positions in their new order: by value when every key is a whole number,
// else by text. Reversing the comparison, not the result, keeps equal keys in
// their order.
std::vector<int> sorted_order(const QList<QTreeWidgetItem *> &items, int column, bool reverse) {
    QStringList keys;
    keys.reserve(items.size());
    for (const QTreeWidgetItem *item : items)
        keys.append(sort_key(item, column));
    std::vector<WholeNumber> numbers;
    numbers.reserve(keys.size());
    for (const QString &key : std::as_const(keys)) {
        std::optional<WholeNumber> number = parse_whole_number(key);
        if (!number)
            break;
        numbers.push_back(std::move(*number));
    }
    const bool numeric = numbers.size() == std::size_t(keys.size());

    const auto compare = [&](int a, int b) {
        return numeric ? compare_whole_numbers(numbers[a], numbers[b])
                       : QString::compare(keys[a], keys[b], Qt::CaseSensitive);
    };
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return reverse ? compare(b, a) < 0 : compare(a, b) < 0; });
    return order;
}

// Puts the rows in their sorted order in one pass, with their selection and the
// current row.
void sort_rows(QTreeWidget *tree, int column, bool reverse) {
    const std::vector<bool> selected = selected_rows(tree);
    QTreeWidgetItem *current = tree->currentItem();
    // Every row leaves and comes back, so the list is painted anew anyway; without
    // updates it does not work out what to repaint for each selection change.
    const bool updates = tree->updatesEnabled();
    if (updates)
        tree->setUpdatesEnabled(false);
    // Dropped quietly and put back below in one step: otherwise the rows leaving
    // take the selection and the current row apart range by range, with signals.
    tree->selectionModel()->reset();
    const QList<QTreeWidgetItem *> items = tree->invisibleRootItem()->takeChildren();
    const std::vector<int> order = sorted_order(items, column, reverse);
    QList<QTreeWidgetItem *> sorted;
    sorted.reserve(items.size());
    for (int old_position : order)
        sorted.append(items[old_position]);
    tree->addTopLevelItems(sorted);

    std::vector<bool> sorted_selected(order.size());
    for (std::size_t row = 0; row < order.size(); ++row)
        sorted_selected[row] = selected[order[row]];
    if (current)
        tree->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    select_rows(tree, sorted_selected);
    if (updates)
        tree->setUpdatesEnabled(true);
}

} // namespace

void sort_column(QTreeWidget *tree, const QString &col, bool reverse) {
    const int column = column_index(col);
    if (column < 0)
        return;
    sort_rows(tree, column, reverse);
    tree->headerItem()->setData(column, next_reverse_role, !reverse);
}

void connect_sort_headings(QTreeWidget *tree) {
    for (int column = 0; column < tree->columnCount(); ++column)
        tree->headerItem()->setData(column, next_reverse_role, false);
    QObject::connect(tree->header(), &QHeaderView::sectionClicked, tree, [tree](int column) {
        const bool reverse = tree->headerItem()->data(column, next_reverse_role).toBool();
        sort_column(tree, column_id(column), reverse);
    });
}
