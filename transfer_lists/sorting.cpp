#include "sorting.h"

#include "sort_keys.h"
#include "vehicle_columns.h"

#include <QHeaderView>
#include <QItemSelection>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <optional>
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

std::vector<bool> selected_rows(const QTreeWidget *tree) {
    std::vector<bool> selected(tree->topLevelItemCount(), false);
    for (const QItemSelectionRange &range : tree->selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            selected[row] = true;
    }
    return selected;
}

// The value of a whole number that fits in 64 bits, as nearly every number of a
// column does; comparing those is much cheaper than comparing digits.
std::optional<qint64> small_value(const WholeNumber &number) {
    if (number.digits.size() > 18)
        return std::nullopt;
    qint64 value = 0;
    for (QChar digit : number.digits)
        value = value * 10 + (digit.unicode() - u'0');
    return number.negative ? -value : value;
}

// Old positions in their new order. Each key sits beside its position, so that the
// sort moves them together instead of looking keys up by position. Reversing the
// comparison, not the result, keeps equal keys in their order.
template <typename Key, typename Less>
std::vector<int> stable_order(std::vector<std::pair<Key, int>> keyed, bool reverse, Less less) {
    if (reverse)
        std::stable_sort(keyed.begin(), keyed.end(),
                         [&](const auto &a, const auto &b) { return less(b.first, a.first); });
    else
        std::stable_sort(keyed.begin(), keyed.end(),
                         [&](const auto &a, const auto &b) { return less(a.first, b.first); });
    std::vector<int> order;
    order.reserve(keyed.size());
    for (const auto &entry : keyed)
        order.push_back(entry.second);
    return order;
}

// By value when every key is a whole number, else by text.
std::vector<int> sorted_order(const QList<QTreeWidgetItem *> &items, int column, bool reverse) {
    std::vector<std::pair<QString, int>> texts;
    texts.reserve(items.size());
    for (const QTreeWidgetItem *item : items)
        texts.emplace_back(sort_key(item, column), int(texts.size()));
    std::vector<std::pair<WholeNumber, int>> numbers;
    numbers.reserve(texts.size());
    for (const auto &[key, row] : texts) {
        std::optional<WholeNumber> number = parse_whole_number(key);
        if (!number)
            return stable_order(std::move(texts), reverse, [](const QString &a, const QString &b) {
                return QString::compare(a, b, Qt::CaseSensitive) < 0;
            });
        numbers.emplace_back(std::move(*number), row);
    }
    std::vector<std::pair<qint64, int>> values;
    values.reserve(numbers.size());
    for (const auto &[number, row] : numbers) {
        const std::optional<qint64> value = small_value(number);
        if (!value)
            return stable_order(std::move(numbers), reverse,
                                [](const WholeNumber &a, const WholeNumber &b) {
                                    return compare_whole_numbers(a, b) < 0;
                                });
        values.emplace_back(*value, row);
    }
    return stable_order(std::move(values), reverse, std::less<qint64>());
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

    QItemSelection selection;
    const QAbstractItemModel *model = tree->model();
    const int last_column = tree->columnCount() - 1;
    for (int row = 0; row < int(order.size());) {
        if (!selected[order[row]]) {
            ++row;
            continue;
        }
        const int first = row;
        while (row < int(order.size()) && selected[order[row]])
            ++row;
        selection.select(model->index(first, 0), model->index(row - 1, last_column));
    }
    if (current)
        tree->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    tree->selectionModel()->select(selection, QItemSelectionModel::Select);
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
