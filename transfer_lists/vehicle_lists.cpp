/*
 * Sets up the two list views and keeps their count labels current. setup_tree() gives a tree its
 * model and look, after which list_rows() can reach the rows; update_counts() relies on that for
 * both trees and reads the counts from the models, so it has to be called again after rows or the
 * filter change.
 */
#include "vehicle_lists.h"

#include "cell_tooltips.h"
#include "list_geometry.h"
#include "row_filter.h"
#include "sorting.h"
#include "vehicle_columns.h"
#include "vehicle_list_model.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeView>

QTreeView *tree_of(const VehicleLists &lists, Side side) {
    return side == Side::layout ? lists.left_tree : lists.right_tree;
}

void setup_tree(VehicleLists &lists, QTreeView *tree) {
    // The tree is the model's parent and deletes it; setModel() alone would not take ownership.
    auto *model = new VehicleListModel(tree);
    model->setHeaderData(0, Qt::Horizontal, QStringLiteral("ID"));
    // Section 0 is the ID column, so columns[i] has its heading at section i + 1.
    for (int i = 0; i < int(columns.size()); ++i)
        model->setHeaderData(i + 1, Qt::Horizontal, lists.text(columns[i].text_key));
    tree->setModel(model);
    tree->header()->setStretchLastSection(false);
    tree->header()->setSectionsMovable(false);
    tree->header()->setSectionsClickable(true);
    tree->setRootIsDecorated(false);
    // Lets the view measure one row and use its height for all, which holds only while every row
    // is equally tall.
    tree->setUniformRowHeights(true);
    tree->setIconSize(row_icon_size);
    tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tree->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect_sort_headings(tree);
    connect_cell_tooltips(tree);
    set_list_width(tree, natural_list_width(tree));
    set_visible_rows(tree, max_visible_rows);
}

void update_counts(VehicleLists &lists) {
    const int left_rows = list_rows(lists.left_tree).size();
    const int right_rows = list_rows(lists.right_tree).size();
    if (lists.filter_text.isEmpty()) {
        // arg() applies to the text alone; the row count is put in front of it afterwards.
        lists.left_count_label->setText(QString::number(left_rows) + QLatin1Char(' ') +
                                        lists.text("rows_left").arg(MAX_LEFT));
        lists.right_count_label->setText(QString::number(right_rows) + QLatin1Char(' ') +
                                         lists.text("rows_right"));
    } else {
        // Each arg() fills the lowest-numbered marker left, so the order is rows shown, all rows,
        // limit.
        lists.left_count_label->setText(lists.text("rows_left_filtered")
                                            .arg(shown_row_count(lists.left_tree))
                                            .arg(left_rows)
                                            .arg(MAX_LEFT));
        lists.right_count_label->setText(lists.text("rows_right_filtered")
                                             .arg(shown_row_count(lists.right_tree))
                                             .arg(right_rows));
    }
    // Read back from the labels once both are set, so the spoken count matches the visible one in
    // either branch.
    lists.left_tree->setAccessibleDescription(lists.left_count_label->text());
    lists.right_tree->setAccessibleDescription(lists.right_count_label->text());
}
