#include "vehicle_lists.h"

#include "list_geometry.h"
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
    auto *model = new VehicleListModel(tree);
    model->setHeaderData(0, Qt::Horizontal, QStringLiteral("ID"));
    for (int i = 0; i < int(columns.size()); ++i)
        model->setHeaderData(i + 1, Qt::Horizontal, lists.text(columns[i].text_key));
    tree->setModel(model);
    tree->header()->setStretchLastSection(false);
    tree->header()->setSectionsMovable(false);
    tree->header()->setSectionsClickable(true);
    tree->setRootIsDecorated(false);
    tree->setUniformRowHeights(true);
    tree->setIconSize(row_icon_size);
    tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tree->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect_sort_headings(tree);
    set_list_width(tree, natural_list_width(tree));
    set_visible_rows(tree, max_visible_rows);
}

void update_counts(VehicleLists &lists) {
    lists.left_count_label->setText(QString::number(list_rows(lists.left_tree).size()) +
                                    QLatin1Char(' ') + lists.text("rows_left").arg(MAX_LEFT));
    lists.right_count_label->setText(QString::number(list_rows(lists.right_tree).size()) +
                                     QLatin1Char(' ') + lists.text("rows_right"));
}
