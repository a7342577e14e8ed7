#include "list_geometry.h"

#include "vehicle_columns.h"
#include "vehicle_row.h"

#include <QHeaderView>
#include <QTreeView>
#include <algorithm>
#include <array>

namespace {

// The four data columns' own widths together.
constexpr int data_columns_width = [] {
    int width = 0;
    for (const DataColumn &column : columns)
        width += column.width;
    return width;
}();

// The widths of the data columns' headings: each text within the heading's
// margins, without the room of the sort indicator, which only the heading of the
// sorted column shows, taking it from the end of its text where the column has no
// more.
std::array<int, columns.size()> heading_widths(const QTreeView *tree) {
    QHeaderView *header = tree->header();
    const bool indicator = header->isSortIndicatorShown();
    header->setSortIndicatorShown(false);
    std::array<int, columns.size()> widths{};
    for (std::size_t i = 0; i < columns.size(); ++i)
        widths[i] = header->sectionSizeHint(int(i) + 1);
    header->setSortIndicatorShown(indicator);
    return widths;
}

// The height of the list with its headings, frame and `rows` rows.
int list_height(const QTreeView *tree, int rows) {
    return tree->header()->sizeHint().height() + rows * row_height + 2 * tree->frameWidth();
}

} // namespace

int natural_list_width(const QTreeView *tree) {
    return id_column_width + data_columns_width + 2 * tree->frameWidth();
}

void set_list_width(QTreeView *tree, int width) {
    const int frame = 2 * tree->frameWidth();
    const int room =
        std::clamp(width - frame - id_column_width, data_columns_width / 2, data_columns_width);
    // The least width a data column narrows to while its list has room for it: its
    // heading's, so that the heading is whole, within half and all of its own width.
    std::array<int, columns.size()> least = heading_widths(tree);
    int least_total = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        least[i] = std::clamp(least[i], columns[i].width / 2, columns[i].width);
        least_total += least[i];
    }
    // Each column gives up of what it has beyond its least width, in proportion;
    // where even the least widths do not fit, they shrink alike.
    const auto narrowed = [&](std::size_t i) {
        if (room < least_total)
            return least[i] * room / least_total;
        const int spare = data_columns_width - least_total;
        return spare == 0 ? least[i]
                          : least[i] + (columns[i].width - least[i]) * (room - least_total) / spare;
    };
    tree->setColumnWidth(0, id_column_width);
    int used = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // The last column takes what rounding down left over.
        const int column_width = i + 1 < columns.size() ? narrowed(i) : room - used;
        tree->setColumnWidth(int(i) + 1, column_width);
        used += column_width;
    }
    tree->setFixedWidth(id_column_width + room + frame);
}

void set_visible_rows(QTreeView *tree, int rows) {
    tree->setFixedHeight(list_height(tree, rows));
}

int rows_within(const QTreeView *tree, int height) {
    const int rows = (height - list_height(tree, 0)) / row_height;
    return std::clamp(rows, min_visible_rows, max_visible_rows);
}
